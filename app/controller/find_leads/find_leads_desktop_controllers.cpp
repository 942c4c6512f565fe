/*
 * Coroutine loaders for analytics, run history, discovered people and companies, and leads to add.
 * Each `onInit` starts its loads on the controller's lifetime. A load raises its busy flag, awaits
 * a service call, checks its guard, then lowers the flag and publishes either the value or an
 * error text. The history and schedule controllers work on the shared `FindLeadsController`, held
 * by a `QPointer` that does not keep it alive. History first pages that shared run list, then
 * selects a run, which in turn loads the run's leads.
 */
#include "controller/find_leads/find_leads_desktop_controllers.h"

#include "service/failure_text.h"
#include "controller/find_leads/find_leads_controller.h"
#include "controller/master_contacts_controller.h"
#include "core/service_locator.h"
#include "utils/json.h"
#include "utils/log.h"

QString flOutreachChannelText(FlOutreachChannel channel)
{
    // `both` leaves the switch and shares the final return, so a value outside the enumerators
    // still gets a text.
    switch (channel) {
    case FlOutreachChannel::email:
        return QStringLiteral("FlOutreachChannel.email");
    case FlOutreachChannel::linkedin:
        return QStringLiteral("FlOutreachChannel.linkedin");
    case FlOutreachChannel::both:
        break;
    }
    return QStringLiteral("FlOutreachChannel.both");
}

// ---- Analytics -------------------------------------------------------------

void FindLeadsAnalyticsDesktopController::onInit()
{
    lifetime().start(fetch());
}

QCoro::Task<> FindLeadsAnalyticsDesktopController::fetch()
{
    // Taken before the first suspension: the controller can be destroyed while the request is on
    // its way, so no member may be touched after a `co_await` until this guard has been checked.
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoading = true;
    hasError = false;
    const EndpointReply reply = co_await m_service.getAnalytics(analyticsRange);
    if (!alive)
        co_return;
    isLoading = false;
    if (reply.refused()) {
        hasError = true;
        // A refused reply without a text of its own shows its status, so 503 reads "Server error
        // 503".
        errorMessage = reply.hasProgramText() ? reply.error : QStringLiteral("Server error %1").arg(reply.status);
        co_return;
    }
    // Starts as the reply's own error, so a request that failed keeps its reason; for a good reply
    // the two reading steps put theirs here.
    QString error = reply.error;
    std::optional<FindLeadsAnalyticsModel> read;
    if (reply.ok())
        if (const std::optional<json::Object> object = json::parseObject(reply.body, &error))
            read = FindLeadsAnalyticsModel::fromJson(*object, &error);
    // Reached both by a failed request and by a good reply whose body could not be read; only the
    // second gets the "unreadable" wording. `analytics` keeps its earlier value in either case.
    if (!read) {
        hasError = true;
        errorMessage = reply.ok() ? failure_text::unreadable(error, u"Analytics fetch error:") : error;
        qCDebug(lcApp).noquote() << "Analytics fetch error:" << errorMessage.peek();
        co_return;
    }
    analytics = read;
}

// ---- History ---------------------------------------------------------------

QString FindLeadsHistoryDesktopController::triggerOf(int tab)
{
    // Not the numbering of `HistoryTabController`, where 0 is all runs and 3 the scheduled ones;
    // the indexes can't be exchanged. An index other than 0 or 1 gives the AI search runs.
    switch (tab) {
    case 0:
        return QStringLiteral("scheduled");
    case 1:
        return QStringLiteral("manual");
    default:
        return QStringLiteral("ai_search");
    }
}

void FindLeadsHistoryDesktopController::onInit()
{
    // Must come before `load()`, which ends at once when the pointer is null.
    m_flc = core::find<FindLeadsController>();
    lifetime().start(load());
}

QList<FindLeadsRunModel> FindLeadsHistoryDesktopController::runsFor(int tab) const
{
    return m_flc ? m_flc->runsWithTrigger(triggerOf(tab)) : QList<FindLeadsRunModel>();
}

QCoro::Task<> FindLeadsHistoryDesktopController::load()
{
    // A copy in the coroutine's own frame, because `m_flc` can't be read once this controller is
    // gone. The shared controller may go as well, so both are checked after each wait.
    const QPointer<FindLeadsController> flc = m_flc;
    if (!flc)
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    co_await flc->runs.refresh();
    // The target is a number of rows, not pages: with a page size of 20 it is 8 * 20 = 160.
    if (alive && flc)
        co_await flc->runs.loadUntil(qsizetype(kMaxPages) * flc->runs.state.pageSize.peek());
    if (!alive || !flc)
        co_return;
    // Reads `tabIndex` after the loads, so a tab changed meanwhile decides which run is selected.
    // With no runs in that tab, the selection and its leads are emptied.
    const QList<FindLeadsRunModel> shown = currentRuns();
    co_await selectRun(shown.isEmpty() ? std::nullopt : std::optional(shown.first()));
}

QCoro::Task<> FindLeadsHistoryDesktopController::selectRun(std::optional<FindLeadsRunModel> run)
{
    selectedRun = run;
    // Emptied before the request, so the previous run's leads never stand under the new selection.
    leads = QList<FindLeadsRunLeadModel>();
    leadsError = QString();
    if (!run)
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoadingLeads = true;
    const EndpointReply reply = co_await m_service.getRunLeads(run->id);
    if (!alive)
        co_return;
    isLoadingLeads = false;
    if (!selectedRun.peek() || selectedRun.peek()->id != run->id)
        co_return; // another run was chosen meanwhile
    // Collected aside and published whole: one row that is no object or can't be read rejects the
    // entire answer, so a partial list is not shown. An empty array counts as read and leaves no
    // error.
    QList<FindLeadsRunLeadModel> list;
    bool read = false;
    if (reply.ok())
        if (const std::optional<json::Value> body = json::parse(reply.body); body && body->is_array()) {
            read = true;
            for (const json::Value& row : body->get_array()) {
                auto lead = row.is_object() ? FindLeadsRunLeadModel::fromJson(row.get_object()) : std::nullopt;
                if (!lead) {
                    read = false;
                    break;
                }
                list.append(std::move(*lead));
            }
        }
    if (read)
        leads = list;
    else
        leadsError = QStringLiteral("Failed to load leads");
}

// ---- Discovered people and companies --------------------------------------

void FindLeadsLeadsDesktopController::onInit()
{
    // Two independent loads, each with its own flag and error, so they may end in either order and
    // one can fail without the other.
    lifetime().start(fetchPeople());
    lifetime().start(fetchCompanies());
}

QCoro::Task<> FindLeadsLeadsDesktopController::fetchPeople()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoadingPeople = true;
    const Result<QList<VendaroV2People>> r = co_await m_service.getPeoples();
    if (!alive)
        co_return;
    isLoadingPeople = false;
    peopleError = r.error;
    // After a failure the rows of an earlier load stay, beside the new error text.
    if (r.ok())
        people = *r.value;
}

QCoro::Task<> FindLeadsLeadsDesktopController::fetchCompanies()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoadingCompanies = true;
    const Result<QList<VendaroV2Company>> r = co_await m_service.getCompanies();
    if (!alive)
        co_return;
    isLoadingCompanies = false;
    companiesError = r.error;
    if (r.ok())
        companies = *r.value;
}

// ---- Schedules -------------------------------------------------------------

void FindLeadsScheduleDesktopController::onInit()
{
    // Sends no request; it only looks up the controller that `findLeads()` hands out.
    m_flc = core::find<FindLeadsController>();
}

// ---- Leads to add ----------------------------------------------------------

void FindLeadsAddLeadsController::onInit()
{
    // Registered only when absent, so a contacts controller already in use is kept. The locator
    // takes ownership; `m_contacts` merely points at it.
    if (!core::isRegistered<MasterContactsController>())
        core::ServiceLocator::instance().put(std::make_unique<MasterContactsController>());
    m_contacts = core::find<MasterContactsController>();
    lifetime().start(fetchLeads());
}

QCoro::Task<> FindLeadsAddLeadsController::fetchLeads()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoading = true;
    error = QString();
    const EndpointReply reply = co_await m_service.getAllRecords();
    if (!alive)
        co_return;
    isLoading = false;
    // Empty for a failed request and for an unreadable body alike, so both end in the one error
    // below and `leads` stays as it was.
    std::optional<LeadsModel> page = reply.ok() ? LeadsModel::fromBytes(reply.body) : std::nullopt;
    if (!page) {
        error = QStringLiteral("Failed to load leads");
        co_return;
    }
    leads = page->results;
}
