/*
 * Sends the lead finding requests and turns the raw answers into verdicts. The calls share one
 * route: an address from ApiPath, one awaited request on `m_api`, then `endpoint::judge` with the
 * statuses that count as success and a text for the failure. A search spans several calls:
 * `findLeads` starts it, `getRunStatus` follows it by run id, and the same id names the run's
 * leads, outreach, enrichment and PDF. Nothing here remembers that id, so the caller carries it
 * from call to call.
 */
#include "service/find_leads_service.h"

#include "models/find_leads/find_leads_records.h"
#include "service/api_path.h"

QCoro::Task<EndpointReply> FindLeadsService::getAllRecords() const
{
    // The pair is appended with no separator, so the address from ApiPath has to end ready for
    // one, in "?" or "&".
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getRecords() + QStringLiteral("all=true"), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to load leads"));
}

QCoro::Task<EndpointReply> FindLeadsService::getUserIcps() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::userIcps(), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to load ICPs"));
}

QCoro::Task<EndpointReply> FindLeadsService::findLeads(json::Object body) const
{
    const ApiResponse r = co_await m_api.postRequest(json::Value(std::move(body)), ApiPath::findLeadsFind(), true);
    // postRequest takes a json::Value, so the object is moved into one. 202 is HTTP's "accepted,
    // not finished": a good verdict means that the search was taken on, not that it has leads yet.
    co_return endpoint::judge(r, { 200, 201, 202 }, QStringLiteral("Failed to start search"));
}

QCoro::Task<EndpointReply> FindLeadsService::getRunStatus(qint64 runId) const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::findLeadsRunStatus(runId), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to read the run's status"));
}

QCoro::Task<EndpointReply> FindLeadsService::getRuns(int page) const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::findLeadsRuns(page), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to load runs"));
}

QCoro::Task<EndpointReply> FindLeadsService::getRunLeads(qint64 runId) const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::findLeadsRunLeads(runId), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to load leads"));
}

QCoro::Task<EndpointReply> FindLeadsService::addToContacts(json::Array people) const
{
    json::Object body;
    body["people"] = std::move(people);
    const ApiResponse r = co_await m_api.postRequest(json::Value(std::move(body)), ApiPath::addToContacts(), true);
    co_return endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to add contacts"));
}

QCoro::Task<EndpointReply> FindLeadsService::startOutreach(QString outreachType, QString password, qint64 runId) const
{
    // The outreach type and the password go into the body, the run id into the path. Taking the
    // strings by value keeps them alive in the coroutine's frame, whatever the caller does with
    // its own.
    const ApiResponse r = co_await m_api.postRequest(
        json::Value(find_leads_body::outreach(outreachType, password)), ApiPath::findLeadsRunOutreach(runId), true);
    co_return endpoint::judge(r, { 200, 201, 202 }, QStringLiteral("Failed to start outreach"));
}

QCoro::Task<EndpointReply> FindLeadsService::enrichRun(qint64 runId) const
{
    const ApiResponse r = co_await m_api.postRequest(
        json::Value(find_leads_body::enrichment()), ApiPath::findLeadsRunEnrich(runId), true);
    co_return endpoint::judge(r, { 200, 201, 202 }, QStringLiteral("Failed to start enrichment"));
}

QCoro::Task<RunPdf> FindLeadsService::downloadRunPdf(qint64 runId) const
{
    const ApiResponse r = co_await m_api.getFileRequest(ApiPath::findLeadsRunDownload(runId));
    const EndpointReply reply = endpoint::judge(r, { 200 }, QStringLiteral("Failed to download PDF"));
    if (!reply.ok())
        co_return RunPdf { {}, reply.error };
    // A 200 can still carry something else, such as an HTML error page, and saving that as a file
    // would hide the failure. The caller then gets no bytes and a text.
    if (!r.body.startsWith("%PDF"))
        co_return RunPdf { {}, QStringLiteral("Failed to download PDF: the answer is not a PDF") };
    co_return RunPdf { r.body, {} };
}

QCoro::Task<EndpointReply> FindLeadsService::getSchedules() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::findLeadsSchedules(), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to load schedules"));
}

QCoro::Task<EndpointReply> FindLeadsService::createSchedule(json::Object body) const
{
    const ApiResponse r = co_await m_api.postRequest(json::Value(std::move(body)), ApiPath::findLeadsSchedules(), true);
    co_return endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to create schedule"));
}

QCoro::Task<EndpointReply> FindLeadsService::updateSchedule(qint64 id, json::Object body) const
{
    const ApiResponse r = co_await m_api.patchRequest(std::move(body), ApiPath::findLeadsSchedule(id));
    // A 204 has no body, so a good reply may leave nothing to decode; a caller that wants the
    // stored schedule has to allow for that.
    co_return endpoint::judge(r, { 200, 201, 204 }, QStringLiteral("Failed to update schedule"));
}

QCoro::Task<EndpointReply> FindLeadsService::updateScheduleActive(qint64 id, bool active) const
{
    // A patch with this key alone leaves the schedule's other fields out of the request. Going
    // through `updateSchedule` keeps the accepted statuses the same for both.
    json::Object body;
    body["active"] = active;
    co_return co_await updateSchedule(id, std::move(body));
}

QCoro::Task<EndpointReply> FindLeadsService::deleteSchedule(qint64 id) const
{
    const ApiResponse r = co_await m_api.deleteRequest(ApiPath::findLeadsSchedule(id));
    co_return endpoint::judge(r, { 200, 204 }, QStringLiteral("Failed to delete schedule"));
}

QCoro::Task<EndpointReply> FindLeadsService::getSettings() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::findLeadsSettings(), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to load settings"));
}

QCoro::Task<EndpointReply> FindLeadsService::updateSettings(json::Object body) const
{
    const ApiResponse r = co_await m_api.patchRequest(std::move(body), ApiPath::findLeadsSettings());
    // Unlike a schedule's update, this call does not take 204: an empty 204 answer is judged a
    // failure here.
    co_return endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to save settings"));
}

QCoro::Task<EndpointReply> FindLeadsService::getAnalytics(int range) const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::findLeadsAnalytics(range), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Failed to load analytics"));
}
