/*
 * Narrows the dashboard's team rows by name and passes paging on to that list, holding no rows
 * itself. The constructor finds or registers the dashboard controller; the search box writes its
 * search text and the getters read its state. The dashboard is held weakly, so once it is gone the
 * getters answer empty, zero or false.
 */
#include "controller/team_performance_controller.h"

#include "controller/dashboard/dashboard_controller.h"
#include "core/service_locator.h"

TeamPerformanceController::TeamPerformanceController()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<DashboardController>())
        locator.put(std::make_unique<DashboardController>());
    m_dashboard = locator.find<DashboardController>();
    // Each opening of the list starts unnarrowed.
    if (m_dashboard)
        m_dashboard->team.state.searchText = QString();
}

DashboardController* TeamPerformanceController::dashboard() const
{
    return m_dashboard;
}

QList<TeamMember> TeamPerformanceController::filteredTeamMembers() const
{
    if (!m_dashboard)
        return {};
    const QList<TeamMember>& rows = m_dashboard->team.state.rows.peek();
    const QString query = m_dashboard->team.state.searchText.peek();
    if (query.isEmpty())
        return rows;
    QList<TeamMember> out;
    // A search of "AN" becomes "an" and keeps both "Anna" and "Jordan".
    const QString needle = query.toLower();
    for (const TeamMember& m : rows)
        if (m.name.toLower().contains(needle))
            out << m;
    return out;
}

qint64 TeamPerformanceController::totalTeamCount() const
{
    return m_dashboard ? m_dashboard->team.state.total.peek() : 0;
}

bool TeamPerformanceController::hasMore() const
{
    return m_dashboard && m_dashboard->team.state.hasMore.peek();
}

void TeamPerformanceController::onSearchChanged(const QString& text)
{
    if (m_dashboard)
        m_dashboard->team.state.searchText = text.trimmed();
}

QCoro::Task<> TeamPerformanceController::onRefresh()
{
    QPointer<DashboardController> d(m_dashboard);
    if (d)
        co_await d->team.load();
}

QCoro::Task<bool> TeamPerformanceController::onLoading()
{
    // The weak pointer is a local so that it can be tested after the wait without touching this
    // controller, which may be gone by then.
    QPointer<DashboardController> d(m_dashboard);
    if (!d)
        co_return false;
    co_await d->team.loadMore();
    co_return d && d->team.state.hasMore.peek();
}
