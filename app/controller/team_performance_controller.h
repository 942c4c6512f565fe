#pragma once

// The phone-width team performance list over the dashboard's team list:
// the name search (the list's search text, narrowing the rows held) and the
// pull-to-refresh and load-more callbacks. The rows, the total and the
// paging stay the dashboard's list.

#include "core/controller.h"
#include "core/observable.h"
#include "models/dashboard/team_member.h"

#include <QCoroTask>
#include <QPointer>

class DashboardController;

class TeamPerformanceController : public core::Controller {
    Q_OBJECT
public:
    // The registered dashboard controller, else one registered for the
    // route (not for the run).
    TeamPerformanceController();

    DashboardController* dashboard() const;

    // The dashboard's rows whose name holds the search (any case).
    QList<TeamMember> filteredTeamMembers() const;
    qint64 totalTeamCount() const;
    bool hasMore() const;

    void onSearchChanged(const QString& text);
    // The first page again, emptied first.
    QCoro::Task<> onRefresh();
    // The next page; true while the server has more.
    QCoro::Task<bool> onLoading();

private:
    QPointer<DashboardController> m_dashboard;
};
