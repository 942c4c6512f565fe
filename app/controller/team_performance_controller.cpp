#include "controller/team_performance_controller.h"

#include "controller/dashboard/dashboard_controller.h"
#include "core/service_locator.h"

TeamPerformanceController::TeamPerformanceController()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<DashboardController>())
        locator.put(std::make_unique<DashboardController>());
    m_dashboard = locator.find<DashboardController>();
}

DashboardController* TeamPerformanceController::dashboard() const
{
    return m_dashboard;
}

void TeamPerformanceController::onInit()
{
    if (!m_dashboard)
        return;
    isLoading = m_dashboard->isTeamLoading.peek();
    m_dashboard->isTeamLoading.changes(lifetime(), [this](bool loading) { isLoading = loading; });
}

QList<TeamMember> TeamPerformanceController::filteredTeamMembers() const
{
    if (!m_dashboard)
        return {};
    const QList<TeamMember>& rows = m_dashboard->teamMembers.peek();
    const QString query = searchQuery.peek();
    if (query.isEmpty())
        return rows;
    QList<TeamMember> out;
    const QString needle = query.toLower();
    for (const TeamMember& m : rows)
        if (m.name.toLower().contains(needle))
            out << m;
    return out;
}

qint64 TeamPerformanceController::totalTeamCount() const
{
    return m_dashboard ? m_dashboard->totalTeamMembers.peek() : 0;
}

bool TeamPerformanceController::hasMore() const
{
    return m_dashboard && m_dashboard->hasMoreTeam.peek();
}

void TeamPerformanceController::onSearchChanged(const QString& text)
{
    searchQuery = text.trimmed();
}

QCoro::Task<> TeamPerformanceController::onRefresh()
{
    QPointer<DashboardController> d(m_dashboard);
    if (d)
        co_await d->fetchTeamPerformance(false);
}

QCoro::Task<bool> TeamPerformanceController::onLoading()
{
    QPointer<DashboardController> d(m_dashboard);
    if (!d)
        co_return false;
    co_await d->fetchTeamPerformance(true);
    co_return d && d->hasMoreTeam.peek();
}
