/*
 * Adapts the shared LeadsController to the LeadsSource interface, so that a list page can show,
 * page, search, filter, select and delete leads without knowing the controller. Nothing is cached
 * here: reads hand out the controller's own observables or their present values, and edits are
 * written straight back to it. The free helpers word the result of a delete.
 */
#include "controller/leads_controller.h"
#include "core/service_locator.h"
#include "pages/leads/leads_source.h"
#include "utils/toast.h"

#include <QPointer>

// A partial failure wins over success: asked 5 with failed 2 says "3 deleted, 2 failed". With no
// failure and any false nothing is shown.
void leadsDeleteOutcomeToast(qsizetype asked, qsizetype failed, bool any)
{
    if (failed > 0)
        customSnackBar(QStringLiteral("%1 deleted, %2 failed").arg(asked - failed).arg(failed), ToastType::failed);
    else if (any)
        customSnackBar(
            asked == 1 ? QStringLiteral("Lead deleted successfully") : QStringLiteral("Leads deleted successfully"));
}

BulkTexts leadsDeleteTexts()
{
    return { QStringLiteral("deleted"), QStringLiteral("Lead deleted successfully"),
        QStringLiteral("Leads deleted successfully"), QStringLiteral("Failed to delete leads") };
}

namespace {

class AllLeadsSource final : public LeadsSource {
public:
    explicit AllLeadsSource(LeadsController* c)
        : m_c(c)
    {
    }

    const core::RxList<Lead>& items() const override { return m_c->leads; }
    const core::Rx<bool>& isLoading() const override { return m_c->isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return m_c->selectedIds; }
    core::RxNotifier* totalNotifier() const override { return m_c->totalCount.notifier(); }
    qint64 total() const override { return m_c->totalCount.peek(); }
    int pageSize() const override { return m_c->pageSize.peek(); }
    // The controller counts the page its rows came from.
    int currentPage() const override { return std::max(1, m_c->page); }
    QList<Lead> pageRows() const override { return m_c->leads.peek(); }

    void toggleSelection(qint64 id) override { m_c->toggleLeadSelection(id); }
    void clearSelection() override { m_c->clearSelection(); }
    void setSelection(const QList<qint64>& ids) override
    {
        // Ids and mode are set together, so an empty list also leaves selection mode.
        m_c->selectedIds.assign(ids);
        m_c->isSelectionMode = !ids.isEmpty();
    }

    QCoro::Task<bool> deleteSelected() override
    {
        QPointer<LeadsController> c(m_c);
        // Counted before the wait, because afterwards the ids still selected are taken as the
        // failed ones: 4 asked and 1 left says "3 deleted, 1 failed".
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
        // Rows of the old page size are dropped before the load, so pages of two sizes do not mix.
        if (size != m_c->pageSize.peek()) {
            m_c->pageSize = size;
            m_c->leads.clear();
            m_c->hasMore = true;
        }
        m_c->clearSelection();
        co_await m_c->goToPage(page);
    }

    QCoro::Task<> refresh() override
    {
        m_c->clearSelection();
        co_await m_c->goToPage(1);
    }

    void search(const QString& text) override { m_c->onSearchChanged(text); }
    QString searchText() const override { return m_c->searchText.peek(); }
    void opened() override { }

    const core::RxList<LeadFilterChip>& appliedFilters() const override { return m_c->appliedFilters; }
    void removeFilter(const QString& key, const std::optional<QString>& value) override
    {
        m_c->removeAppliedFilter(key, value);
    }
    void clearFilters() override { m_c->clearLeadFilter(); }
    QObject* owner() const override { return m_c; }

private:
    // Not owned; the controller has to outlive this adapter.
    LeadsController* m_c;
};

} // namespace

std::unique_ptr<LeadsSource> makeAllLeadsSource()
{
    // Null when no LeadsController is registered, so the caller has to test the result.
    if (!core::isRegistered<LeadsController>())
        return nullptr;
    return std::make_unique<AllLeadsSource>(core::find<LeadsController>());
}
