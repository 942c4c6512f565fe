/*
 * Presents MyCompaniesController through the CompaniesSource interface. Rows, total, selection and
 * loading state come straight from the controller's list; only the page number and page size are
 * kept here, in a block shared with loads still running. pageRows() cuts the page out of the held
 * rows, so loadPage() has to bring in enough of them first.
 */
#include "controller/my_companies_controller.h"
#include "core/service_locator.h"
#include "pages/companies/companies_source.h"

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

    const core::RxList<CompanyData>& items() const override { return state().rows; }
    const core::Rx<bool>& isLoading() const override { return state().isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return state().selectedIds; }
    core::RxNotifier* totalNotifier() const override { return state().total.notifier(); }
    qint64 total() const override { return state().total.peek(); }
    int pageSize() const override { return m_view->pageSize; }
    int currentPage() const override { return m_view->page; }
    QList<CompanyData> pageRows() const override
    {
        // Page 3 of size 20 starts at row 40; with 45 rows held it returns 5, and past the end it
        // returns none. The cast makes the multiplication run in the wider type.
        return state().rows.peek().mid(qsizetype(m_view->page - 1) * m_view->pageSize, m_view->pageSize);
    }

    void toggleSelection(qint64 id) override { state().toggle(id); }
    void clearSelection() override { state().clearSelection(); }
    void setSelection(const QList<qint64>& ids) override { state().setSelection(ids); }

    QCoro::Task<bool> deleteSelected() override
    {
        // Kept in the coroutine itself, so the test after the wait does not touch the source,
        // which may be gone by then.
        QPointer<MyCompaniesController> c(m_c);
        const BulkOutcome outcome = co_await m_c->deleteSelectedCompanies();
        if (c)
            bulk::tell(outcome,
                { QStringLiteral("deleted"), QStringLiteral("Company deleted successfully"),
                    QStringLiteral("Companies deleted successfully"), QStringLiteral("Failed to delete companies") });
        co_return outcome.anyDone();
    }

    QCoro::Task<> loadPage(int page, int size) override
    {
        // The source may go with its page during a load; the view state outlives it.
        const std::shared_ptr<View> view = m_view;
        view->pageSize = size;
        state().clearSelection();
        // loadPage(3, 20) asks for 60 rows. The page number changes only afterwards, so the old
        // page stays current during the load.
        co_await m_c->list.loadUntil(qsizetype(page) * size);
        view->page = page;
    }

    QCoro::Task<> refresh() override
    {
        const std::shared_ptr<View> view = m_view;
        state().clearSelection();
        co_await m_c->fetchMyCompanies();
        view->page = 1;
    }

    void search(const QString& text) override
    {
        // New results start at the first page, so the position is reset before the search begins.
        m_view->page = 1;
        m_c->onSearchChanged(text);
    }
    QString searchText() const override { return m_c->searchQuery.peek(); }

private:
    core::ListState<CompanyData>& state() const { return m_c->list.state; }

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
    // Without the controller there is no source, and the caller gets null.
    if (!core::isRegistered<MyCompaniesController>())
        return nullptr;
    return std::make_unique<MyCompaniesSource>(core::find<MyCompaniesController>());
}
