/*
 * Presents the growing list of MyLeadsController as numbered pages. Rows, total and selection stay
 * in the controller's list state; the source adds only a page number and a page size. Whatever
 * starts the list anew (refresh, search, filter changes, opening the tab) first puts the page back
 * to 1, since the old page could lie past the end of the new rows. A change of page goes through
 * loadPage, which loads before it moves the page number.
 */
#include "controller/my_leads_controller.h"
#include "core/service_locator.h"
#include "pages/leads/leads_source.h"

#include <QPointer>

namespace {

// The controller adds every page it loads to its rows; the source shows one
// page of them at a time and loads further pages only until that page is held.
class MyLeadsSource final : public LeadsSource {
public:
    // Keeps a plain pointer: the source does not own the controller.
    explicit MyLeadsSource(MyLeadsController* c)
        : m_c(c)
    {
    }

    const core::RxList<Lead>& items() const override { return state().rows; }
    const core::Rx<bool>& isLoading() const override { return state().isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return state().selectedIds; }
    core::RxNotifier* totalNotifier() const override { return state().total.notifier(); }
    qint64 total() const override { return state().total.peek(); }
    int pageSize() const override { return m_view->pageSize; }
    int currentPage() const override { return m_view->page; }
    QList<Lead> pageRows() const override
    {
        // Pages count from 1, so page 3 of 20 starts at row 40. mid() cuts a short last page to
        // what is there and gives an empty list when the start lies past the end. The cast comes
        // before the product so that it is not worked out in int.
        return state().rows.peek().mid(qsizetype(m_view->page - 1) * m_view->pageSize, m_view->pageSize);
    }

    void toggleSelection(qint64 id) override { state().toggle(id); }
    void clearSelection() override { state().clearSelection(); }
    void setSelection(const QList<qint64>& ids) override { state().setSelection(ids); }

    QCoro::Task<bool> deleteSelected() override
    {
        // The controller may be destroyed during the wait. The toast is then left out, and the
        // answer comes from the local outcome, so nothing of the source is read after the wait.
        QPointer<MyLeadsController> c(m_c);
        const BulkOutcome outcome = co_await m_c->deleteSelectedLeads();
        if (c)
            bulk::tell(outcome, leadsDeleteTexts());
        co_return outcome.anyDone();
    }

    QCoro::Task<> updateBusinessStage(qint64 id, json::Object fields) override
    {
        co_await m_c->updateBusinessStageWithId(id, std::move(fields));
    }

    QCoro::Task<> loadPage(int page, int size) override
    {
        // The source may go with its page during a load; the view state outlives it.
        const std::shared_ptr<View> view = m_view;
        view->pageSize = size;
        state().clearSelection();
        // Asks for all rows up to the end of the page: page 3 of 20 needs 60. The page number
        // moves only after the wait, so until then currentPage() still names the old page.
        co_await m_c->list.loadUntil(qsizetype(page) * size);
        view->page = page;
    }

    QCoro::Task<> refresh() override
    {
        const std::shared_ptr<View> view = m_view;
        view->page = 1;
        state().clearSelection();
        co_await m_c->fetchMyLeads();
    }

    void search(const QString& text) override
    {
        // Set before the controller is told, so that rows arriving from the search are already cut
        // from the first page.
        m_view->page = 1;
        m_c->onSearchChanged(text);
    }
    QString searchText() const override { return m_c->searchText.peek(); }

    void opened() override
    {
        m_view->page = 1;
        // A load left half-way by another tab must not refuse this one.
        m_c->list.cancel();
        // Starts the load without waiting for it. The empty callback is tied to the controller,
        // not to the source, which may be gone sooner.
        QCoro::connect(m_c->fetchMyLeads(), m_c, [] {});
    }

    const core::RxList<LeadFilterChip>& appliedFilters() const override { return m_c->appliedFilters; }
    void removeFilter(const QString& key, const std::optional<QString>& value) override
    {
        m_view->page = 1;
        m_c->removeAppliedFilter(key, value);
    }
    void clearFilters() override
    {
        m_view->page = 1;
        m_c->clearLeadFilter();
    }
    QObject* owner() const override { return m_c; }

private:
    core::ListState<Lead>& state() const { return m_c->list.state; }

    // Held through a shared_ptr so that a running load and the source work on the same values; a
    // copy would lose the page written at the end of loadPage.
    struct View {
        int pageSize = 20;
        int page = 1;
    };
    MyLeadsController* m_c;
    std::shared_ptr<View> m_view = std::make_shared<View>();
};

} // namespace

std::unique_ptr<LeadsSource> makeMyLeadsSource()
{
    // Without a registered controller there is no source, so the caller has to be ready for null.
    if (!core::isRegistered<MyLeadsController>())
        return nullptr;
    return std::make_unique<MyLeadsSource>(core::find<MyLeadsController>());
}
