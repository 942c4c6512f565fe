#include "controller/linkedin/linkedin_lead_requests.h"

#include "service/linkedin_lead_service.h"
#include "utils/log.h"

namespace linkedin_lead_requests {

namespace {

// The worker's status as `Status` reads it; none when the call fails.
template <class Status> QCoro::Task<std::optional<Status>> readWorkerStatus(qint64 leadId)
{
    const EndpointReply reply = co_await linkedin_lead_service::workerStatus(leadId);
    if (!reply.ok()) {
        qCDebug(lcApp) << "worker status failed:" << reply.status;
        co_return std::nullopt;
    }
    co_return Status::fromBytes(reply.body);
}

} // namespace

QCoro::Task<std::optional<LinkedinWorkerStatus>> workerStatus(qint64 leadId)
{
    return readWorkerStatus<LinkedinWorkerStatus>(leadId);
}

QCoro::Task<bool> skipNext(qint64 leadId)
{
    const EndpointReply reply = co_await linkedin_lead_service::skipNext(leadId);
    co_return reply.ok();
}

QCoro::Task<std::optional<WorkerSheetStatus>> workerSheetStatus(qint64 leadId)
{
    return readWorkerStatus<WorkerSheetStatus>(leadId);
}

QCoro::Task<SkipOutcome> skipNextOutcome(qint64 leadId)
{
    const EndpointReply reply = co_await linkedin_lead_service::skipNext(leadId);
    if (reply.ok())
        co_return SkipOutcome::skipped;
    co_return reply.unanswered() ? SkipOutcome::unanswered : SkipOutcome::refused;
}

QCoro::Task<std::optional<QList<LinkedInChatMessage>>> chatHistory(qint64 leadId)
{
    const EndpointReply reply = co_await linkedin_lead_service::chatHistory(leadId);
    if (!reply.ok())
        co_return std::nullopt;
    co_return linkedinChatHistory(reply.body);
}

QCoro::Task<bool> sendChat(qint64 leadId, QString text)
{
    const EndpointReply reply = co_await linkedin_lead_service::sendChat(leadId, std::move(text));
    co_return reply.ok();
}

} // namespace linkedin_lead_requests
