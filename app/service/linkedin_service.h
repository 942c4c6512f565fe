#pragma once

// The LinkedIn agents of the main API (/ai-sdr/agents/) and the AI service's
// LinkedIn calls: the connection address, the registration of a new account,
// the connection status, the disconnect and the profile sync.
//
// Bodies are read as UTF-8 whatever the answer declares. Nothing is thrown:
// a failure is one debug line and the failure value; no body, token or
// address is logged.

#include "models/linkedin/linkedin_agent_model.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class LinkedinService {
public:
    // The agents, or the short text the views show with their Retry on any
    // status but 200 or an unreadable body (the caller keeps its list). A
    // bare list and an object's `results` are both read.
    QCoro::Task<::Result<QList<LinkedinAccountModel>>> fetchAgents() const;
    // None on any status but 200, a null body or an unreadable one.
    QCoro::Task<std::optional<LinkedinAccountModel>> fetchAgent(qint64 id) const;
    // The PATCH, a success on 200 or 204 (the record sent back, or no
    // content); `detail` gets a short text the server gave with a refusal.
    QCoro::Task<EndpointReply> patchAgent(qint64 id, boost::json::object changes, QString* detail = nullptr) const;
    // A success on 200 or 204.
    QCoro::Task<EndpointReply> deleteAgent(qint64 id) const;

    enum class Outcome { done, refused, error };
    struct Result {
        Outcome outcome = Outcome::error;
        QString error; // for `error`: what went wrong, never a body
    };
    // done on 200 with `success` true.
    QCoro::Task<Result> disconnect(QString unipileAccountId) const;
    // A success on 200 or 201.
    QCoro::Task<EndpointReply> syncProfile(qint64 id) const;

    // The provider's page address (`auth_url`), none on any failure.
    QCoro::Task<std::optional<QString>> connectUrl() const;
    // True on 200 or 201 with `success` exactly true.
    QCoro::Task<bool> registerAccount(QString accountId) const;
    struct Status {
        bool connected = false; // only the boolean true
        QString accountId;
    };
    // None when this attempt failed (no answer, not JSON, an id that is no text).
    QCoro::Task<std::optional<Status>> connectionStatus() const;

private:
    ApiService m_api;
};
