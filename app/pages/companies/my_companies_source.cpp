#include "controller/my_companies_controller.h"
#include "core/service_locator.h"
#include "pages/companies/companies_source.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

// The controller adds every page it loads to its rows; the source shows one
// page of them at a time and loads further pages only until that page is held.
class MyCompaniesSource final : public CompaniesSource {
public:
    explicit MyCompaniesSource(MyCompaniesController* c)
        : m_c(c)
    {
    }

    const core::RxList<CompanyData>& items() const override { return m_c->companies; }
    const core::Rx<bool>& isLoading() const override { return m_c->isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return m_c->selectedIds; }
    core::RxNotifier* totalNotifier() const override { return m_c->totalCount.notifier(); }
    qint64 total() const override { return m_c->totalCount.peek(); }
    int pageSize() const override { return m_view->pageSize; }
    int currentPage() const override { return m_view->page; }
    QList<CompanyData> pageRows() const override
    {
        return m_c->companies.peek().mid(qsizetype(m_view->page - 1) * m_view->pageSize, m_view->pageSize);
    }

    void toggleSelection(qint64 id) override { m_c->toggleCompanySelection(id); }
    void clearSelection() override { m_c->clearSelection(); }
    void setSelection(const QList<qint64>& ids) override
    {
        m_c->selectedIds.assign(ids);
        m_c->isSelectionMode = !ids.isEmpty();
    }

    QCoro::Task<bool> deleteSelected() override
    {
        QPointer<MyCompaniesController> c(m_c);
        const qsizetype asked = c->selectedIds.peek().size();
        const bool any = co_await c->deleteSelectedCompanies();
        if (!c)
            co_return false;
        const qsizetype failed = c->selectedIds.peek().size();
        if (failed > 0)
            customSnackBar(QStringLiteral("%1 deleted, %2 failed").arg(asked - failed).arg(failed), ToastType::failed);
        else if (any)
            customSnackBar(asked == 1 ? QStringLiteral("Company deleted successfully")
                                      : QStringLiteral("Companies deleted successfully"));
        co_return any;
    }

    QCoro::Task<> loadPage(int page, int size) override
    {
        QPointer<MyCompaniesController> c(m_c);
        // The source may go with its page during a load; the view state outlives it.
        const std::shared_ptr<View> view = m_view;
        view->pageSize = size;
        m_c->clearSelection();
        while (
            c && c->companies.peek().size() < qsizetype(page) * size && c->hasMore.peek() && !c->isLoadingMore.peek()) {
            const qsizetype before = c->companies.peek().size();
            co_await c->fetchMyCompanies(true);
            if (!c || c->companies.peek().size() == before)
                break;
        }
        view->page = page;
    }

    QCoro::Task<> refresh() override
    {
        const std::shared_ptr<View> view = m_view;
        m_c->clearSelection();
        co_await m_c->fetchMyCompanies();
        view->page = 1;
    }

    void search(const QString& text) override
    {
        m_view->page = 1;
        m_c->onSearchChanged(text);
    }
    QString searchText() const override { return m_c->searchQuery.peek(); }

private:
    struct View {
        int pageSize = 20;
        int page = 1;
    };
    MyCompaniesController* m_c;
    std::shared_ptr<View> m_view = std::make_shared<View>();
};

} // namespace

std::unique_ptr<CompaniesSource> makeMyCompaniesSource()
{
    if (!core::isRegistered<MyCompaniesController>())
        return nullptr;
    return std::make_unique<MyCompaniesSource>(core::find<MyCompaniesController>());
}
