#include "service/linkedin_lead_service.h"

#include "service/api_path.h"
#include "service/api_service.h"

namespace linkedin_lead_service {

namespace {

QString leadPath(qint64 id)
{
    return ApiPath::getLinkedinLeads() + QString::number(id) + QLatin1Char('/');
}

const QString kFallback = QStringLiteral("Something went wrong");

} // namespace

QCoro::Task<EndpointReply> setPaused(qint64 id, bool paused)
{
    json::Object body;
    body["agent_paused"] = paused;
    const ApiResponse r = co_await ApiService().patchRequest(std::move(body), leadPath(id));
    // A 201 is no accepted pause.
    co_return endpoint::judge(r, { 200, 202 }, kFallback);
}

QCoro::Task<EndpointReply> remove(qint64 id)
{
    co_return co_await endpoint::remove(leadPath(id), kFallback);
}

QCoro::Task<EndpointReply> scheduleInvite(qint64 id)
{
    const ApiResponse r
        = co_await ApiService().postRequest(json::Object {}, leadPath(id) + QStringLiteral("schedule_invite/"), true);
    co_return endpoint::judge(r, { 200, 201, 202 }, kFallback);
}

QCoro::Task<EndpointReply> scheduleComment(qint64 id)
{
    const ApiResponse r
        = co_await ApiService().postRequest(json::Object {}, leadPath(id) + QStringLiteral("schedule_comment/"), true);
    co_return endpoint::judge(r, { 200, 201, 202 }, kFallback);
}

QCoro::Task<EndpointReply> workerStatus(qint64 id)
{
    co_return co_await endpoint::get(ApiPath::getLeadWorkerStatus(id), kFallback);
}

QCoro::Task<EndpointReply> skipNext(qint64 id)
{
    const ApiResponse r = co_await ApiService().postRequest(json::Object(), ApiPath::skipLeadNextAction(id), true);
    co_return endpoint::judge(r, { 200, 201, 202 }, kFallback);
}

QCoro::Task<EndpointReply> chatHistory(qint64 id)
{
    co_return co_await endpoint::get(ApiPath::getLinkedinLeadChatHistory(id), kFallback);
}

QCoro::Task<EndpointReply> sendChat(qint64 id, QString text)
{
    json::Object body;
    body["text"] = json::toJsonString(text);
    co_return co_await endpoint::create(ApiPath::sendLinkedinLeadChatMessage(id), std::move(body), kFallback);
}

QCoro::Task<EndpointReply> stats(QString url)
{
    co_return co_await endpoint::get(std::move(url), kFallback);
}

} // namespace linkedin_lead_service
