/*
 * Gives the history lists their trigger, wording, rows and count. An index becomes a trigger text,
 * which filters the runs the find-leads controller holds; no rows are kept here, and loading goes
 * to that shared history.
 */
#include "controller/find_leads/history_tab_controller.h"

#include "controller/find_leads/find_leads_controller.h"
#include "core/service_locator.h"

HistoryTabController::HistoryTabController() = default;

QString HistoryTabController::triggerOf(int list)
{
    switch (list) {
    case 1:
        return QStringLiteral("manual");
    case 2:
        return QStringLiteral("ai_search");
    case 3:
        return QStringLiteral("scheduled");
    default:
        return {};
    }
}

QString HistoryTabController::nounOf(int list)
{
    switch (list) {
    case 1:
        return QStringLiteral("manual runs");
    case 2:
        return QStringLiteral("AI runs");
    case 3:
        return QStringLiteral("scheduled runs");
    default:
        return QStringLiteral("runs");
    }
}

void HistoryTabController::onInit()
{
    m_flc = core::find<FindLeadsController>();
    // Skipped when rows are held or a load is under way.
    if (m_flc && m_flc->runs.state.rows.peek().isEmpty() && !m_flc->runs.state.isLoading.peek())
        lifetime().start(m_flc->runs.load());
}

QList<FindLeadsRunModel> HistoryTabController::runsOf(int list) const
{
    return m_flc ? m_flc->runsWithTrigger(triggerOf(list)) : QList<FindLeadsRunModel>();
}

qint64 HistoryTabController::countOf(int list) const
{
    if (!m_flc)
        return 0;
    // With 45 runs on the server and 20 loaded, "All" counts 45 while "Manual" counts only the
    // manual ones among the 20.
    return triggerOf(list).isEmpty() ? m_flc->runs.state.total.peek() : runsOf(list).size();
}

QCoro::Task<> HistoryTabController::onRefresh()
{
    if (m_flc)
        co_await m_flc->runs.refresh();
}

QCoro::Task<bool> HistoryTabController::onLoading()
{
    // The local copy lets the code after the wait run without touching this controller, which may
    // be gone by then.
    const QPointer<FindLeadsController> flc = m_flc;
    if (!flc || !flc->runs.state.hasMore.peek())
        co_return false;
    co_await flc->runs.loadMore();
    co_return flc && flc->runs.state.hasMore.peek();
}
