/*
 * Loads five sections that succeed or fail on their own: sources, pipeline, figures, recent tasks
 * and the team list. The first four run through fetchSection, which handles the busy flag, the
 * error text and the parsing; the team list does its own loading with readTeamPage. m_session
 * counts sign-outs, so a section's answer asked for before one is dropped after it. A change to a
 * recent task is shown at once here and in TaskController, and taken back in both if the server
 * refuses.
 */
#include "controller/dashboard/dashboard_controller.h"

#include "controller/auth_controller.h"
#include "controller/task_controller.h"
#include "core/service_locator.h"
#include "models/dashboard/team_performance_model.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/value_formatters.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// The answer's JSON object; nothing, with the reader's words, when it is not one.
std::optional<json::Object> answerObject(const QByteArray& body, QString* why)
{
    // The parser gives the reason when the text is not JSON; the branch below adds words only for
    // valid JSON of another kind, such as an array. why must not be null.
    auto v = json::parse(body, why);
    if (!v || !v->is_object()) {
        if (v)
            *why = QStringLiteral("the answer is not a JSON object");
        return std::nullopt;
    }
    return std::move(v->get_object());
}

// What a section shows when its load failed: the failure and its reason,
// shortened (a long reason is a server's text, not a message).
QString sectionFailure(const char* prefix, const QString& reason)
{
    // A reason of 200 characters is cut to its first 160 and an ellipsis; one of 160 is shown
    // whole.
    constexpr qsizetype kLongestReason = 160;
    const QString shown = reason.size() > kLongestReason ? reason.left(kLongestReason) + u'…' : reason;
    return QString::fromLatin1(prefix) + shown;
}

// Fixed point with one decimal, ties away from zero (QString::number
// rounds the binary value, which would print 0.05 as 0.1 but 0.15 as 0.1).
QString oneDecimal(double value)
{
    // 1.25 becomes 12.5, rounds to 13 and prints as "1.3".
    const double tenths = std::round(value * 10.0);
    return QString::number(tenths / 10.0, 'f', 1);
}

// Tests only that a token is stored; whether the server still accepts it shows in the answers.
bool hasSession()
{
    return !SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty();
}

} // namespace

DashboardController::DashboardController()
    : team({ .paging = Paging::Append,
        .url = [this](int page, int size,
                   const QString&) { return withFilter(ApiPath::dashboardTeamPerformance(page, size)); },
        .read = &DashboardController::readTeamPage,
        .failureText = failure_text::refused(),
        .errorPrefix = QStringLiteral("Could not load the team's performance: "),
        .moreOnFullPage = true })
{
}

void DashboardController::onInit()
{
    // Connected before the first load, so a session that ends while it runs is already handled.
    if (auto* auth = core::find<AuthController>())
        connect(auth, &AuthController::sessionEnded, this, [this] { clearForSignOut(); });
    fetchAllDashboardData();
}

void DashboardController::clearForSignOut()
{
    // Raised first: a fetchSection still waiting finds another number and returns without touching
    // its flag or error, which is why both are reset below.
    ++m_session;
    stats = std::nullopt;
    pipeline = std::nullopt;
    sources = std::nullopt;
    recentTasks.clear();
    recentTasksUnreadable = 0;
    team.reset();
    dateFilter = DashboardDateFilter();
    team.state.searchText = QString();
    for (core::Rx<QString>* error : { &statsError, &pipelineError, &sourcesError, &tasksError })
        *error = QString();
    for (core::Rx<bool>* flag : { &isStatsLoading, &isPipelineLoading, &isSourcesLoading, &isTasksLoading })
        *flag = false;
}

void DashboardController::fetchAllDashboardData()
{
    // A first launch has no session: loading then would only meet 401 and
    // a refresh that logs out.
    if (!hasSession()) {
        for (core::Rx<bool>* flag : { &isStatsLoading, &isPipelineLoading, &isSourcesLoading, &isTasksLoading })
            *flag = false;
        return;
    }
    // The five loads run side by side and none waits for another; each reports through its own
    // flag and error.
    QCoro::connect(fetchSources(), this, [] {});
    QCoro::connect(fetchPipeline(), this, [] {});
    QCoro::connect(fetchStats(), this, [] {});
    QCoro::connect(fetchRecentTasks(), this, [] {});
    QCoro::connect(team.load(), this, [] {});
}

void DashboardController::refreshDashboard()
{
    fetchAllDashboardData();
}

// A section's error text is the mark of its failure. fetchSection empties it when it starts, so a
// section already being retried is skipped here.
void DashboardController::reloadFailed()
{
    if (!hasSession())
        return;
    if (!sourcesError.peek().isEmpty())
        QCoro::connect(fetchSources(), this, [] {});
    if (!pipelineError.peek().isEmpty())
        QCoro::connect(fetchPipeline(), this, [] {});
    if (!statsError.peek().isEmpty())
        QCoro::connect(fetchStats(), this, [] {});
    if (!tasksError.peek().isEmpty())
        QCoro::connect(fetchRecentTasks(), this, [] {});
    if (!team.state.error.peek().isEmpty())
        QCoro::connect(team.refresh(), this, [] {});
}

void DashboardController::applyDateFilter(DashboardDateFilter filter)
{
    // Stored first, because each section's URL is built with the filter when its load starts.
    dateFilter = std::move(filter);
    refreshDashboard();
}

void DashboardController::clearDateFilter()
{
    if (!dateFilter.peek().isActive())
        return;
    applyDateFilter(DashboardDateFilter());
}

// Kept is named by the caller, the other two types are deduced. url, read and keep are held by the
// coroutine through its waits; busy and error refer to members, so after a wait the guard must be
// tested before they are used. failure is kept as a bare pointer and has to be a literal or live
// as long. read may run on another thread and must not touch the controller; keep runs after the
// checks and may.
template <class Kept, class Read, class Keep>
QCoro::Task<> DashboardController::fetchSection(
    QString url, core::Rx<bool>& busy, core::Rx<QString>& error, const char* failure, Read read, Keep keep)
{
    auto alive = lifetime().guard();
    const int session = m_session;
    busy = true;
    error = QString();
    const EndpointReply r = co_await endpoint::get(url, failure_text::refused());
    // Both tests are needed, in this order: the controller can outlive the session, and m_session
    // can be read only while the controller lives.
    if (!alive || session != m_session)
        co_return;
    QString reason;
    if (!r.ok()) {
        // The server's reason for a refusal, else the program's words.
        qCDebug(lcApp).noquote() << failure << "status" << r.status;
        reason = r.error;
    } else {
        // A long answer (a page of a hundred thousand tasks) is read off the
        // window's thread.
        const auto readKept = [read](const QByteArray& body, QString* why) -> std::optional<Kept> {
            const std::optional<json::Object> o = answerObject(body, why);
            return o ? read(*o, why) : std::nullopt;
        };
        paged::BodyRead<Kept> answer = co_await paged::readBody<Kept>(r.body, readKept);
        // Parsing was a second wait, so a sign-out may have come in between.
        if (!alive || session != m_session)
            co_return;
        if (answer.page)
            keep(std::move(*answer.page));
        else
            reason = failure_text::unreadable(answer.error, QString::fromLatin1(failure));
    }
    // Success leaves reason empty and the error as cleared at the start. The flag drops last, so
    // whoever sees the load end finds the error already set.
    if (!reason.isEmpty())
        error = sectionFailure(failure, reason);
    busy = false;
}

QCoro::Task<> DashboardController::fetchStats()
{
    // The URL with its filter is complete before fetchSection starts; this method only returns
    // that task.
    return fetchSection<DashboardStatsModel>(withFilter(ApiPath::dashboardStats()), isStatsLoading, statsError,
        "Could not load the dashboard figures: ", &DashboardStatsModel::fromJson,
        [this](DashboardStatsModel m) { stats = std::move(m.data); });
}

QCoro::Task<> DashboardController::fetchPipeline()
{
    return fetchSection<DealPipelineModel>(withFilter(ApiPath::dashboardPipelineFunnel()), isPipelineLoading,
        pipelineError, "Could not load the deal pipeline: ", &DealPipelineModel::fromJson,
        [this](DealPipelineModel m) { pipeline = std::move(m); });
}

QCoro::Task<> DashboardController::fetchSources()
{
    return fetchSection<ContactSourcesModel>(withFilter(ApiPath::dashboardContactSources()), isSourcesLoading,
        sourcesError, "Could not load the contact sources: ", &ContactSourcesModel::fromJson,
        [this](ContactSourcesModel m) { sources = std::move(m.data); });
}

namespace {

struct RecentTasks {
    QList<Task> titled; // the first of them, as many as the card shows
    qint64 unreadable = 0;
};

} // namespace

QCoro::Task<> DashboardController::fetchRecentTasks()
{
    const QString url = query::ListUrl(ApiPath::getTasks())
                            .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
                            .page(1)
                            .pageSize(kRecentTasks)
                            .toString();
    return fetchSection<RecentTasks>(
        withFilter(url), isTasksLoading, tasksError, "Could not load the recent tasks: ",
        [](const json::Object& o, QString* why) -> std::optional<RecentTasks> {
            auto m = TaskModel::fromJson(o, why);
            if (!m)
                return std::nullopt;
            // The card shows a task by its title: one without it is left out
            // and counted with those the page could not read. The rows past
            // the card's are freed here, where they were read.
            RecentTasks out;
            qint64 untitled = 0;
            // Runs through all rows even when the card is full, so untitled ones are still
            // counted: 2 unreadable rows and 1 untitled make 3.
            for (Task& t : m->results) {
                if (t.title.trimmed().isEmpty())
                    ++untitled;
                else if (out.titled.size() < kRecentTasks)
                    out.titled.append(std::move(t));
            }
            out.unreadable = m->unreadable + untitled;
            m.reset();
            return out;
        },
        [this](RecentTasks read) {
            recentTasksUnreadable = read.unreadable;
            recentTasks.assign(std::move(read.titled));
        });
}

std::optional<PagedResponse<TeamMember>> DashboardController::readTeamPage(const QByteArray& body, QString* error)
{
    // Collects the words of either failure, bad JSON or an object the model cannot read; the
    // caller's error may be null.
    QString reason;
    const auto object = json::parseObject(body, &reason);
    const auto m = object ? TeamPerformanceModel::fromJson(*object, &reason) : std::nullopt;
    if (!m) {
        // The list logs the reader's words and says what happened.
        if (error)
            *error = reason;
        return std::nullopt;
    }
    PagedResponse<TeamMember> page;
    page.count = m->data.totalTeamMembers;
    page.results = m->data.teamPerformance;
    page.unreadable = m->data.unreadable;
    return page;
}

// Patches the card's copy if the task is on it, and TaskController's if that controller is
// registered; either may be missing.
void DashboardController::applyTaskFieldLocally(
    qint64 id, const std::optional<QString>& status, const std::optional<QString>& priority)
{
    const QList<Task>& tasks = recentTasks.peek();
    for (qsizetype i = 0; i < tasks.size(); ++i)
        if (tasks.at(i).id == id) {
            Task::Changes c;
            c.status = status;
            c.priority = priority;
            recentTasks.replace(i, tasks.at(i).copyWith(c));
            break;
        }
    if (auto* tasksController = core::find<TaskController>())
        tasksController->edits.applyQuickFieldLocally(id, status, priority);
}

QCoro::Task<bool> DashboardController::changeRecentTask(
    qint64 id, std::optional<QString> status, std::optional<QString> priority)
{
    auto alive = lifetime().guard();
    auto* tasks = core::find<TaskController>();
    const auto it = std::find_if(
        recentTasks.peek().cbegin(), recentTasks.peek().cend(), [id](const Task& t) { return t.id == id; });
    // Ends with no request when there is no TaskController, the task is not on the card or neither
    // field is given.
    if (!tasks || it == recentTasks.peek().cend() || (!status && !priority))
        co_return false;
    // A copy, because the iterator points into the list that the next line changes.
    const Task before = *it;
    applyTaskFieldLocally(id, status, priority);
    // TaskController can go away during the wait; its failure text is read only if it is still
    // there.
    QPointer<TaskController> taskGuard(tasks);
    const bool ok = co_await tasks->edits.quickUpdateTask(id, status, priority, true);
    if (!alive)
        co_return false;
    // Only the fields the caller gave are restored: after a change of status alone, the priority
    // is passed as nothing.
    if (!ok) {
        // The server kept its value: show it again in both copies.
        applyTaskFieldLocally(id, status ? std::optional<QString>(before.status) : std::nullopt,
            priority ? std::optional<QString>(before.priority) : std::nullopt);
        const QString why = taskGuard ? taskGuard->failureText.peek() : QString();
        customSnackBar(why.isEmpty() ? QStringLiteral("The task could not be changed") : why, ToastType::failed);
    }
    co_return ok;
}

QString DashboardController::formatCurrency(double value)
{
    const QString dollar = QStringLiteral("$");
    // No pipeline is worth a thousand trillion: past that (or no number at
    // all) the figure is not one to show.
    if (!figure::isMoney(value) || std::abs(value) >= figure::kMaxMoney)
        return QString(figure::kNoFigure);
    // Tested from the largest unit down: 1'250'000 misses B and matches M, 1.25 rounds to 1.3 and
    // gives "$1.3M". Below a thousand the value is rounded whole, so 42.5 gives "$43".
    if (value >= 1e9)
        return dollar + oneDecimal(value / 1e9) + QLatin1Char('B');
    if (value >= 1e6)
        return dollar + oneDecimal(value / 1e6) + QLatin1Char('M');
    if (value >= 1e3)
        return dollar + oneDecimal(value / 1e3) + QLatin1Char('K');
    return dollar + QString::number(qint64(std::round(value)));
}

QString DashboardController::formatNumber(qint64 count)
{
    if (!figure::isCount(double(count)))
        return QString(figure::kNoFigure);
    // 2'500'000 gives "2.5M", 1'250 gives "1.3K" and 999 stays "999".
    if (count >= 1'000'000)
        return oneDecimal(double(count) / 1e6) + QLatin1Char('M');
    if (count >= 1'000)
        return oneDecimal(double(count) / 1e3) + QLatin1Char('K');
    return QString::number(count);
}
