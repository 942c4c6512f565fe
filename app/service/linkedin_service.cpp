#include "service/linkedin_service.h"

#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/failure_text.h"
#include "utils/log.h"

namespace linkedin_io {

QString failureOf(const ApiResponse& r)
{
    return r.hasTransportError() ? r.transportError : QStringLiteral("status %1").arg(r.statusCode);
}

std::optional<json::Object> objectOf(const ApiResponse& r, QString* error)
{
    return json::parseObject(r.body, error);
}

bool successIsTrue(const json::Object& o)
{
    const json::Value* v = o.if_contains("success");
    return v && v->is_bool() && v->get_bool();
}

} // namespace linkedin_io

namespace {

// The agents of an answer's body, those that cannot be read left out (and
// logged); none, with why, when the body is no list of agents or none of
// its agents can be read.
std::optional<QList<LinkedinAccountModel>> readAgents(const QByteArray& bytes, QString* why)
{
    QString error;
    const std::optional<json::Value> body = json::parse(bytes, &error);
    if (!body || body->is_null()) {
        *why = body ? QStringLiteral("null body") : error;
        return std::nullopt;
    }
    const json::Array* rows = nullptr;
    json::Array none;
    if (body->is_array()) {
        rows = &body->get_array();
    } else if (body->is_object()) {
        // A page of agents; an object without its rows is no list of agents
        // (read as none, it would say the account has no agent).
        const json::Value* results = body->get_object().if_contains("results");
        if (results && results->is_null())
            rows = &none;
        else if (results && results->is_array())
            rows = &results->get_array();
    }
    if (!rows) {
        *why = QStringLiteral("results: expected a list");
        return std::nullopt;
    }
    QList<LinkedinAccountModel> agents;
    agents.reserve(qsizetype(rows->size()));
    // An agent that cannot be read is left out; the others stay.
    for (const json::Value& row : *rows) {
        if (!row.is_object()) {
            qCDebug(lcApp).noquote() << "Error fetching agents: an agent is no object, left out";
            continue;
        }
        auto agent = LinkedinAccountModel::fromJson(row.get_object(), &error);
        if (!agent) {
            qCDebug(lcApp).noquote() << "Error fetching agents: an agent left out:" << error;
            continue;
        }
        // An account of the list is told apart by its id.
        if (agent->id <= 0) {
            qCDebug(lcApp).noquote() << "Error fetching agents: an agent without its id left out";
            continue;
        }
        agents.append(std::move(*agent));
    }
    // Agents that were all unreadable are no account without agents.
    if (agents.isEmpty() && !rows->empty()) {
        *why = QStringLiteral("no agent of the answer could be read");
        return std::nullopt;
    }
    return agents;
}

} // namespace

QCoro::Task<::Result<QList<LinkedinAccountModel>>> LinkedinService::fetchAgents() const
{
    ::Result<QList<LinkedinAccountModel>> out;
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getLinkedinAgents(), true);
    const EndpointReply reply = endpoint::judge(r, { 200 }, QStringLiteral("Could not load your agents."));
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "Error fetching agents:" << linkedin_io::failureOf(r);
        out.error = reply.error;
        co_return out;
    }
    // Many thousands of agents are read off the window's thread.
    paged::BodyRead<QList<LinkedinAccountModel>> read
        = co_await paged::readBody<QList<LinkedinAccountModel>>(r.body, &readAgents);
    if (!read.page) {
        out.error = failure_text::unreadable(read.error, u"Error fetching agents:");
        co_return out;
    }
    out.value = std::move(*read.page);
    co_return out;
}

QCoro::Task<std::optional<LinkedinAccountModel>> LinkedinService::fetchAgent(qint64 id) const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getLinkedinAgentDetail(id), true);
    if (r.statusCode != 200)
        co_return std::nullopt;
    QString error;
    const std::optional<json::Value> body = json::parse(r.body, &error);
    if (!body || !body->is_object()) {
        if (!body || !body->is_null())
            qCDebug(lcApp).noquote() << "Error fetching agent by id:" << (body ? QStringLiteral("no object") : error);
        co_return std::nullopt;
    }
    auto agent = LinkedinAccountModel::fromJson(body->get_object(), &error);
    if (!agent)
        qCDebug(lcApp).noquote() << "Error fetching agent by id:" << error;
    co_return agent;
}

QCoro::Task<EndpointReply> LinkedinService::patchAgent(qint64 id, boost::json::object changes, QString* detail) const
{
    const ApiResponse r = co_await m_api.patchRequest(std::move(changes), ApiPath::getLinkedinAgentDetail(id));
    EndpointReply reply = endpoint::judge(r, { 200, 204 }, {});
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "patchAgent error:" << linkedin_io::failureOf(r);
        if (detail) {
            *detail = QString();
            if (const auto o = json::parseObject(r.body)) {
                const json::Value* d = o->if_contains("detail");
                if (d && d->is_string())
                    *detail = json::toQString(d->get_string());
            }
        }
    }
    co_return reply;
}

QCoro::Task<EndpointReply> LinkedinService::deleteAgent(qint64 id) const
{
    const ApiResponse r = co_await m_api.deleteRequest(ApiPath::getLinkedinAgentDetail(id));
    EndpointReply reply = endpoint::judge(r, { 200, 204 }, {});
    if (!reply.ok())
        qCDebug(lcApp).noquote() << "deleteAgent error:" << linkedin_io::failureOf(r);
    co_return reply;
}

QCoro::Task<LinkedinService::Result> LinkedinService::disconnect(QString unipileAccountId) const
{
    boost::json::object body;
    body["account_id"] = json::toJsonString(unipileAccountId);
    const ApiResponse r = co_await m_api.postRequest(std::move(body), ApiPath::getLinkedinDisconnect(), true);
    if (r.hasTransportError())
        co_return Result { Outcome::error, r.transportError };
    QString error;
    const std::optional<json::Value> answer = json::parse(r.body, &error);
    if (!answer)
        co_return Result { Outcome::error, failure_text::unreadable(error, u"disconnect answer unreadable:") };
    if (r.statusCode == 200 && answer->is_object() && linkedin_io::successIsTrue(answer->get_object()))
        co_return Result { Outcome::done, {} };
    co_return Result { Outcome::refused, {} };
}

QCoro::Task<EndpointReply> LinkedinService::syncProfile(qint64 id) const
{
    const ApiResponse r = co_await m_api.postRequest(boost::json::object(), ApiPath::syncSdrAgentProfile(id), true);
    if (r.hasTransportError())
        qCDebug(lcApp).noquote() << "syncAgentProfile error:" << r.transportError;
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<std::optional<QString>> LinkedinService::connectUrl() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getLinkedinMobileConnect(), true);
    if (r.statusCode != 200) {
        if (r.hasTransportError())
            qCDebug(lcApp).noquote() << "Error getting LinkedIn auth URL:" << r.transportError;
        co_return std::nullopt;
    }
    QString error;
    const auto o = linkedin_io::objectOf(r, &error);
    if (!o) {
        qCDebug(lcApp).noquote() << "Error getting LinkedIn auth URL:" << error;
        co_return std::nullopt;
    }
    const json::Value* url = o->if_contains("auth_url");
    if (!url || !url->is_string() || url->get_string().empty())
        co_return std::nullopt;
    co_return json::toQString(url->get_string());
}

QCoro::Task<bool> LinkedinService::registerAccount(QString accountId) const
{
    boost::json::object body;
    body["account_id"] = json::toJsonString(accountId);
    const ApiResponse r = co_await m_api.postRequest(std::move(body), ApiPath::getLinkedinMobileRegister(), true);
    if (r.statusCode != 200 && r.statusCode != 201) {
        if (r.hasTransportError())
            qCDebug(lcApp).noquote() << "Error registering LinkedIn account:" << r.transportError;
        co_return false;
    }
    QString error;
    const auto o = linkedin_io::objectOf(r, &error);
    if (!o) {
        qCDebug(lcApp).noquote() << "Error registering LinkedIn account:" << error;
        co_return false;
    }
    co_return linkedin_io::successIsTrue(*o);
}

QCoro::Task<std::optional<LinkedinService::Status>> LinkedinService::connectionStatus() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getLinkedinMobileStatus(), true);
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "LinkedIn status poll error:" << r.transportError;
        co_return std::nullopt;
    }
    if (r.statusCode != 200)
        co_return Status {};
    QString error;
    const auto o = linkedin_io::objectOf(r, &error);
    if (!o) {
        qCDebug(lcApp).noquote() << "LinkedIn status poll error:" << error;
        co_return std::nullopt;
    }
    Status s;
    const json::Value* connected = o->if_contains("connected");
    s.connected = connected && connected->is_bool() && connected->get_bool();
    if (const json::Value* id = o->if_contains("account_id"); id && !id->is_null()) {
        if (!id->is_string()) {
            qCDebug(lcApp).noquote() << "LinkedIn status poll error: account_id: expected a text";
            co_return std::nullopt;
        }
        s.accountId = json::toQString(id->get_string());
    }
    co_return s;
}
