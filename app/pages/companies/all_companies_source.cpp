/*
 * Lets a companies view work on the list of CompaniesController through the CompaniesSource
 * interface. Reads pass the controller's own observable values through, so the view and the
 * controller share one state, and paging, search and deletion go back to the controller. The
 * factory at the end is the way in and gives null when that controller is not registered.
 */
#include "controller/companies_controller.h"
#include "core/service_locator.h"
#include "pages/companies/companies_source.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

class AllCompaniesSource final : public CompaniesSource {
public:
    explicit AllCompaniesSource(CompaniesController* c)
        : m_c(c)
    {
    }

    const core::RxList<CompanyData>& items() const override { return m_c->companies; }
    const core::Rx<bool>& isLoading() const override { return m_c->isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return m_c->selectedCompanyIds; }
    core::RxNotifier* totalNotifier() const override { return m_c->totalCompanies.notifier(); }
    qint64 total() const override { return m_c->totalCompanies.peek(); }
    int pageSize() const override { return m_c->pageSize.peek(); }
    int currentPage() const override { return m_c->currentPage.peek(); }
    // The controller holds one server page.
    QList<CompanyData> pageRows() const override { return m_c->companies.peek(); }

    void toggleSelection(qint64 id) override { m_c->toggleCompanySelection(id); }
    void clearSelection() override { m_c->clearSelection(); }
    void setSelection(const QList<qint64>& ids) override
    {
        m_c->selectedCompanyIds.assign(ids);
        // The mode follows the list: two ids switch it on, an empty list switches it off.
        m_c->isSelectionMode = !ids.isEmpty();
    }

    QCoro::Task<bool> deleteSelected() override
    {
        QPointer<CompaniesController> c(m_c);
        // Counted before the wait, since the deletion may change the selection.
        const qsizetype asked = c->selectedCompanyIds.peek().size();
        const bool any = co_await c->deleteSelectedCompanies();
        if (!c)
            co_return false;
        // The controller keeps a partial outcome in its error text; the user hears it here.
        if (!c->errorMessage.peek().isEmpty())
            customSnackBar(c->errorMessage.peek(), ToastType::failed);
        else if (any)
            customSnackBar(asked == 1 ? QStringLiteral("Company deleted successfully")
                                      : QStringLiteral("Companies deleted successfully"));
        // May be true even after an error message, when only part of the selection was deleted.
        co_return any;
    }

    QCoro::Task<> loadPage(int page, int size) override
    {
        // A new page size makes the loaded rows stale, so they are dropped before the request.
        if (size != m_c->pageSize.peek()) {
            m_c->pageSize = size;
            m_c->companies.clear();
            m_c->hasMore = true;
        }
        // Only one page is held, so a kept selection could name rows no longer loaded.
        m_c->clearSelection();
        m_c->currentPage = page;
        co_await m_c->goToPage(page);
    }

    QCoro::Task<> refresh() override
    {
        m_c->clearSelection();
        co_await m_c->goToPage(1);
    }

    void search(const QString& text) override { m_c->onSearchChanged(text); }
    QString searchText() const override { return m_c->searchQuery.peek(); }

private:
    // Not owned; the controller must outlive this source.
    CompaniesController* m_c;
};

} // namespace

std::unique_ptr<CompaniesSource> makeAllCompaniesSource()
{
    if (!core::isRegistered<CompaniesController>())
        return nullptr;
    return std::make_unique<AllCompaniesSource>(core::find<CompaniesController>());
}
