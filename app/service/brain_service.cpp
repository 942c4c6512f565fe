#include "service/brain_service.h"

#include "service/api_path.h"
#include "service/failure_text.h"

QCoro::Task<EndpointReply> BrainService::listUserIcps() const
{
    co_return co_await endpoint::list(ApiPath::userIcps(), failure_text::refused());
}

QCoro::Task<EndpointReply> BrainService::createUserIcp(json::Object body) const
{
    co_return co_await endpoint::create(ApiPath::userIcps(), std::move(body), {});
}

QCoro::Task<EndpointReply> BrainService::updateUserIcp(qint64 id, json::Object body) const
{
    co_return co_await endpoint::update(ApiPath::userIcpById(id), std::move(body), {});
}

QCoro::Task<EndpointReply> BrainService::deleteUserIcp(qint64 id) const
{
    co_return co_await endpoint::remove(ApiPath::userIcpById(id), {});
}

QCoro::Task<EndpointReply> BrainService::generateIcp(QString url, json::Object body) const
{
    co_return co_await endpoint::create(std::move(url), std::move(body), {});
}

QCoro::Task<EndpointReply> BrainService::icpQuestionnaire(QString industry) const
{
    json::Object body;
    body["industry"] = json::toJsonString(industry);
    co_return co_await endpoint::create(ApiPath::userIcpsQuestionnaire(), std::move(body), {});
}

QString BrainService::documentMediaType(const QString& fileName)
{
    return fileName.toLower().endsWith(QLatin1String(".pdf")) ? QStringLiteral("application/pdf")
                                                              : QStringLiteral("text/plain");
}

QCoro::Task<EndpointReply> BrainService::uploadDocument(qint64 agentId, QString displayName, PickedDocument file) const
{
    const MultipartFields fields { { QStringLiteral("agent_id"), QString::number(agentId) },
        { QStringLiteral("display_name"), displayName } };
    QList<MultipartFile> files { { QStringLiteral("file"), file.name, file.bytes, documentMediaType(file.name), {} } };
    const ApiResponse r
        = co_await m_api.multipartRequest(fields, std::move(files), ApiPath::getRagUpload(), QStringLiteral("token"));
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> BrainService::crawlUrl(qint64 agentId, QString url, QString label) const
{
    const MultipartFields fields { { QStringLiteral("url"), url }, { QStringLiteral("label"), label } };
    const ApiResponse r
        = co_await m_api.multipartRequest(fields, {}, ApiPath::getRagCrawlUrl(agentId), QStringLiteral("token"));
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> BrainService::generateText(QString prompt, qint64 agentId) const
{
    json::Object body;
    body["prompt"] = json::toJsonString(prompt);
    body["agent_id"] = agentId;
    const ApiResponse r = co_await m_api.postWithSessionToken(
        std::move(body), ApiPath::getSdrAgentsGenerateText(), QStringLiteral("token"));
    co_return endpoint::judge(r, { 200 }, {});
}

QCoro::Task<EndpointReply> BrainService::stagePrompts() const
{
    co_return co_await endpoint::get(ApiPath::getSdrStagePrompts(), {});
}

QCoro::Task<EndpointReply> BrainService::stagePreview(qint64 agentId, QString stage) const
{
    json::Object body { { "agent_id", agentId }, { "stage", json::toJsonString(stage) },
        { "stage_prompts", json::Object() } };
    const ApiResponse r = co_await m_api.postRequest(std::move(body), ApiPath::getSdrStagePromptsPreview(), true);
    co_return endpoint::judge(r, { 200 }, {});
}

QCoro::Task<EndpointReply> BrainService::regeneratePlan(qint64 leadId, qint64 agentId) const
{
    json::Object body;
    body["force"] = true;
    body["agent_id"] = agentId;
    co_return co_await endpoint::create(ApiPath::regenerateLeadPlan(leadId), std::move(body), {});
}

QCoro::Task<EndpointReply> BrainService::onboardingKickoff(json::Object body) const
{
    const ApiResponse r = co_await m_api.postRequest(std::move(body), ApiPath::getOnboardingKickoff(), true);
    co_return endpoint::judge(r, { 200 }, {});
}

QCoro::Task<EndpointReply> BrainService::onboardingChat(
    json::Object body, std::function<void(const QByteArray&)> chunk, std::shared_ptr<StreamAbort> abort) const
{
    const ApiResponse r = co_await m_api.postStreamRequest(
        std::move(body), ApiPath::getOnboardingChat(), std::move(chunk), std::move(abort));
    co_return endpoint::judgeAny2xx(r, {});
}

QCoro::Task<EndpointReply> BrainService::onboardingFinalize(json::Object body) const
{
    const ApiResponse r = co_await m_api.postRequest(std::move(body), ApiPath::getOnboardingFinalize(), true);
    co_return endpoint::judge(r, { 200 }, {});
}
