#pragma once

// The home dashboard's figures: the record counters, the deal funnel, the
// contact sources, the newest three tasks and the team's performance, all
// under the one date filter that the dashboard, its popup, the tasks card
// and both team pages read and set. Each section loads on its own; a load
// that fails (any answer but 200, or one that cannot be read) writes a
// debug line, keeps the last values and leaves its reason in the section's
// error, which the dashboard shows with a Refresh in the section's place. The figures and the filter belong
// to the signed-in user and are cleared when the session ends.

#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/dashboard/contact_sources_model.h"
#include "models/dashboard/dashboard_date_filter.h"
#include "models/dashboard/dashboard_stats.h"
#include "models/dashboard/team_member.h"
#include "models/deal/deal_model.h"
#include "models/task/task_model.h"

#include <QCoroTask>

#include <optional>

class DashboardController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kRecentTasks = 3;

    DashboardController();

    core::Rx<bool> isStatsLoading { true };
    core::Rx<bool> isPipelineLoading { true };
    core::Rx<bool> isSourcesLoading { true };
    core::Rx<bool> isTasksLoading { true };
    core::Rx<std::optional<DashboardStatsData>> stats;
    core::Rx<std::optional<DealPipelineModel>> pipeline;
    core::Rx<std::optional<ContactSourcesData>> sources;
    core::RxList<Task> recentTasks;
    // The tasks of the last recent-tasks answer that could not be read (left out).
    core::Rx<qint64> recentTasksUnreadable { 0 };
    core::Rx<DashboardDateFilter> dateFilter;
    // Why each section's last load failed; empty while it loads and after a
    // load that succeeded.
    core::Rx<QString> statsError;
    core::Rx<QString> pipelineError;
    core::Rx<QString> sourcesError;
    core::Rx<QString> tasksError;
    // The team's performance under the date filter, pages added as they
    // load (a full page promises another): the dashboard's card, the phone
    // list and the desktop page (a page of the rows held) all show it. Its
    // search text narrows the rows on the client.
    RecordList<TeamMember> team;

    // Starts the five loads without waiting for them.
    void fetchAllDashboardData();
    // Every section again.
    void refreshDashboard();
    // The sections whose last load failed, again (the server answers again).
    void reloadFailed();
    void applyDateFilter(DashboardDateFilter filter);
    // Back to "Default"; nothing happens while no filter is active.
    void clearDateFilter();

    QCoro::Task<> fetchStats();
    QCoro::Task<> fetchPipeline();
    QCoro::Task<> fetchSources();
    QCoro::Task<> fetchRecentTasks();
    // A team performance answer as a page of members (`count` all members).
    static std::optional<PagedResponse<TeamMember>> readTeamPage(const QByteArray& body, QString* error);

    // A task's status or priority chosen on the recent tasks card: sent
    // through the task controller and shown at once in both copies; a
    // refused change puts the previous value back in both and says so.
    QCoro::Task<bool> changeRecentTask(qint64 id, std::optional<QString> status, std::optional<QString> priority);

    // "$1.5K", "$2.5B", "$999"; ties round away from zero; "—" for no
    // number or one of a thousand trillion or more.
    static QString formatCurrency(double value);
    // "1.2K", "1.0M", "999".
    static QString formatNumber(qint64 count);

    // The url with the filter's query keys.
    QString withFilter(const QString& url) const { return dateFilter.peek().withFilter(url); }

protected:
    void onInit() override;

private:
    // Asks `url` for one section's figures, `busy` while it runs: `read`
    // makes what the section keeps of the answer's object (nothing, with
    // the reason, when it cannot; it may run on the reading pool, so it
    // touches nothing else), and `keep` keeps it. A failure is logged after
    // `failure` and left in `error`; an answer of an earlier session is
    // dropped.
    template <class Kept, class Read, class Keep>
    QCoro::Task<> fetchSection(
        QString url, core::Rx<bool>& busy, core::Rx<QString>& error, const char* failure, Read read, Keep keep);
    void clearForSignOut();
    void applyTaskFieldLocally(qint64 id, const std::optional<QString>& status, const std::optional<QString>& priority);

    int m_session = 0; // answers of an earlier session are dropped
};
