#pragma once

// The brain's calls: the user ICPs of the main API (/leads/user-icps/ with
// its AI drafts and questionnaire), the AI service's knowledge sources
// (document upload, page crawl), the text generation behind the stop-keyword
// suggestions, the conversation stage prompts and previews, the lead plans
// and their regeneration, and the onboarding research chat (kickoff, the
// streamed chat, finalize).
//
// Every call goes through ApiService with the bearer header and the
// refresh-and-retry. The `token` field the AI service reads in the upload,
// crawl and text-generation requests is read from the session's secret
// store at the moment of sending; no form or body is logged.

#include "service/api_service.h"
#include "service/endpoint.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

struct PickedDocument {
    QString name;
    QByteArray bytes;
    bool hasData = true; // false when the picker gave no content
};

class BrainService {
public:
    // GET 200.
    QCoro::Task<EndpointReply> listUserIcps() const;
    // POST 200/201.
    QCoro::Task<EndpointReply> createUserIcp(json::Object body) const;
    // PATCH 200.
    QCoro::Task<EndpointReply> updateUserIcp(qint64 id, json::Object body) const;
    // DELETE 200/204.
    QCoro::Task<EndpointReply> deleteUserIcp(qint64 id) const;
    // POST 200/201 to the draft path (`generate/` or `generate-from-questionnaire/`).
    QCoro::Task<EndpointReply> generateIcp(QString url, json::Object body) const;
    // POST 200/201.
    QCoro::Task<EndpointReply> icpQuestionnaire(QString industry) const;

    // The multipart upload, 200/201. The content type follows the name:
    // "application/pdf" for a lower-cased ".pdf", else "text/plain".
    QCoro::Task<EndpointReply> uploadDocument(qint64 agentId, QString displayName, PickedDocument file) const;
    static QString documentMediaType(const QString& fileName);
    // The multipart crawl request, 200/201.
    QCoro::Task<EndpointReply> crawlUrl(qint64 agentId, QString url, QString label) const;
    // POST 200: `prompt`, `agent_id`, `token`.
    QCoro::Task<EndpointReply> generateText(QString prompt, qint64 agentId) const;

    // GET 200.
    QCoro::Task<EndpointReply> stagePrompts() const;
    // POST 200: `agent_id`, `stage`, `stage_prompts` (always empty).
    QCoro::Task<EndpointReply> stagePreview(qint64 agentId, QString stage) const;
    // POST 200/201: `force` true, `agent_id`.
    QCoro::Task<EndpointReply> regeneratePlan(qint64 leadId, qint64 agentId) const;

    // POST 200.
    QCoro::Task<EndpointReply> onboardingKickoff(json::Object body) const;
    // The streamed chat; pieces go to `chunk`. The body left over is the
    // caller's to read whatever the status (a refusal streams its reason).
    QCoro::Task<EndpointReply> onboardingChat(
        json::Object body, std::function<void(const QByteArray&)> chunk, std::shared_ptr<StreamAbort> abort) const;
    // POST 200.
    QCoro::Task<EndpointReply> onboardingFinalize(json::Object body) const;

private:
    ApiService m_api;
};
