#include "controller/my_leads_controller.h"
#include "core/service_locator.h"
#include "pages/leads/leads_source.h"

#include <QPointer>

namespace {

// The controller adds every page it loads to its rows; the source shows one
// page of them at a time and loads further pages only until that page is held.
class MyLeadsSource final : public LeadsSource {
public:
    explicit MyLeadsSource(MyLeadsController* c)
        : m_c(c)
    {
    }

    const core::RxList<Lead>& items() const override { return m_c->leads; }
    const core::Rx<bool>& isLoading() const override { return m_c->isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return m_c->selectedIds; }
    core::RxNotifier* totalNotifier() const override { return m_c->totalCount.notifier(); }
    qint64 total() const override { return m_c->totalCount.peek(); }
    int pageSize() const override { return m_view->pageSize; }
    int currentPage() const override { return m_view->page; }
    QList<Lead> pageRows() const override
    {
        return m_c->leads.peek().mid(qsizetype(m_view->page - 1) * m_view->pageSize, m_view->pageSize);
    }

    void toggleSelection(qint64 id) override { m_c->toggleLeadSelection(id); }
    void clearSelection() override { m_c->clearSelection(); }
    void setSelection(const QList<qint64>& ids) override
    {
        m_c->selectedIds.assign(ids);
        m_c->isSelectionMode = !ids.isEmpty();
    }

    QCoro::Task<bool> deleteSelected() override
    {
        QPointer<MyLeadsController> c(m_c);
        const qsizetype asked = c->selectedIds.peek().size();
        const bool any = co_await c->deleteSelectedLeads();
        if (!c)
            co_return false;
        leadsDeleteOutcomeToast(asked, c->selectedIds.peek().size(), any);
        co_return any;
    }

    QCoro::Task<> updateBusinessStage(qint64 id, json::Object fields) override
    {
        co_await m_c->updateBusinessStageWithId(id, std::move(fields));
    }

    QCoro::Task<> loadPage(int page, int size) override
    {
        QPointer<MyLeadsController> c(m_c);
        // The source may go with its page during a load; the view state outlives it.
        const std::shared_ptr<View> view = m_view;
        view->pageSize = size;
        m_c->clearSelection();
        while (c && c->leads.peek().size() < qsizetype(page) * size && c->hasMore.peek() && !c->isLoadingMore.peek()) {
            const qsizetype before = c->leads.peek().size();
            co_await c->fetchMyLeads(true);
            if (!c || c->leads.peek().size() == before)
                break;
        }
        view->page = page;
    }

    QCoro::Task<> refresh() override
    {
        const std::shared_ptr<View> view = m_view;
        view->page = 1;
        m_c->clearSelection();
        co_await m_c->fetchMyLeads();
    }

    void search(const QString& text) override
    {
        m_view->page = 1;
        m_c->onSearchChanged(text);
    }
    QString searchText() const override { return m_c->searchText.peek(); }

    void opened() override
    {
        m_view->page = 1;
        m_c->clearSelection();
        // A load left half-way by another tab must not refuse this one.
        m_c->isLoading = false;
        m_c->isLoadingMore = false;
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
    if (!core::isRegistered<MyLeadsController>())
        return nullptr;
    return std::make_unique<MyLeadsSource>(core::find<MyLeadsController>());
}
