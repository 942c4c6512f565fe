#pragma once

// The phone-width team performance list over the dashboard's team rows:
// the name search and the pull-to-refresh and load-more callbacks. The
// rows, the total and the paging stay the dashboard controller's.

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
    core::Rx<QString> searchQuery;
    core::Rx<bool> isLoading { false }; // the dashboard's team loading flag

    // The dashboard's rows whose name holds the search (any case).
    QList<TeamMember> filteredTeamMembers() const;
    qint64 totalTeamCount() const;
    bool hasMore() const;

    void onSearchChanged(const QString& text);
    // The first page again, emptied first.
    QCoro::Task<> onRefresh();
    // The next page; true while the server has more.
    QCoro::Task<bool> onLoading();

protected:
    void onInit() override;

private:
    QPointer<DashboardController> m_dashboard;
};
