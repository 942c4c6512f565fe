#include "service/endpoint.h"

#include "service/api_response.h"
#include "service/api_service.h"
#include "service/failure_text.h"
#include "utils/log.h"
#include "models/paged_response.h"

std::optional<QString> EndpointReply::reason() const
{
    ApiResponse answer;
    answer.statusCode = status;
    answer.body = body;
    return answer.serverMessage();
}

namespace endpoint {

namespace {

EndpointReply verdict(const ApiResponse& response, bool success, const QString& fallback)
{
    EndpointReply reply;
    reply.status = response.statusCode;
    reply.body = response.body;
    reply.transport = response.transportFailure;
    reply.renewal = response.renewal;
    if (!response.hasTransportError() && success)
        return reply;
    if (response.hasTransportError()) {
        reply.error = response.transportError;
    } else if (response.renewal == RenewalFailure::Refused || response.renewal == RenewalFailure::Rejected) {
        reply.error = failure_text::sessionExpired();
    } else if (response.renewal == RenewalFailure::Failed && response.statusCode == 401) {
        reply.error = failure_text::sessionNotRenewed();
    } else if (failure_text::isUnexpectedStatus(response.statusCode)) {
        qCDebug(lcApi).noquote() << "answer with an unexpected status:" << response.statusCode;
        reply.error = failure_text::unexpectedStatus(response.statusCode);
    } else if (const auto state = failure_text::stateOfStatus(response.statusCode); state
               && (response.load || !response.serverMessage() || *state == failure_text::State::TooManyRequests
                   || *state == failure_text::State::ServerError)) {
        // The table's words: a server's own for these are its framework's
        // ("Request was throttled.", "Not found."). A refused write keeps
        // the server's reason for a 403 or 404 ("used by an active campaign").
        reply.error = failure_text::sentence(*state);
        reply.tableWords = true;
    } else {
        reply.error = response.toastText(fallback);
    }
    // A failure always has a text, whatever the server sent.
    if (reply.error.isEmpty())
        reply.error = fallback.isEmpty() ? QStringLiteral("Request failed") : fallback;
    return reply;
}

} // namespace

EndpointReply judge(const ApiResponse& response, const QList<int>& codes, const QString& fallback)
{
    return verdict(response, codes.contains(response.statusCode), fallback);
}

EndpointReply judgeAny2xx(const ApiResponse& response, const QString& fallback)
{
    return verdict(response, response.statusCode >= 200 && response.statusCode <= 299, fallback);
}

QCoro::Task<EndpointReply> list(QString url, QString fallback, Bearer bearer)
{
    co_return co_await get(std::move(url), std::move(fallback), bearer);
}

QCoro::Task<EndpointReply> get(QString url, QString fallback, Bearer bearer)
{
    const ApiResponse r = co_await ApiService().getRequest(std::move(url), bearer == Bearer::Send);
    co_return judge(r, { 200 }, fallback);
}

QCoro::Task<Result<QList<json::Object>>> rows(QString url, QString fallback)
{
    const EndpointReply reply = co_await get(std::move(url), fallback);
    Result<QList<json::Object>> out;
    if (!reply.ok()) {
        out.error = reply.error;
        co_return out;
    }
    QString why;
    if (auto page = paged::readObjects(reply.body, &why)) {
        out.value = std::move(page->results);
    } else {
        // The reader's words go to the log; the picker says the caller's text.
        qCDebug(lcApi).noquote() << "rows unreadable:" << why;
        out.error = fallback.isEmpty() ? failure_text::unreadable() : fallback;
    }
    co_return out;
}

QCoro::Task<EndpointReply> create(QString url, json::Value body, QString fallback, Bearer bearer)
{
    const ApiResponse r = co_await ApiService().postRequest(std::move(body), std::move(url), bearer == Bearer::Send);
    co_return judge(r, { 200, 201 }, fallback);
}

QCoro::Task<EndpointReply> update(QString url, json::Object body, QString fallback)
{
    const ApiResponse r = co_await ApiService().patchRequest(std::move(body), std::move(url));
    co_return judge(r, { 200 }, fallback);
}

QCoro::Task<EndpointReply> replace(QString url, json::Value body, QString fallback)
{
    const ApiResponse r = co_await ApiService().putRequest(std::move(body), std::move(url));
    co_return judge(r, { 200 }, fallback);
}

QCoro::Task<EndpointReply> remove(QString url, QString fallback)
{
    const ApiResponse r = co_await ApiService().deleteRequest(std::move(url));
    co_return judge(r, { 200, 204 }, fallback);
}

QString refusalText(const QByteArray& body, const QString& fallback)
{
    ApiResponse answer;
    answer.body = body;
    return answer.toastText(fallback);
}

QList<qint64> failedIds(const EndpointReply& reply)
{
    QList<qint64> kept;
    if (const auto body = json::parseObject(reply.body))
        if (const json::Array* failed = json::Reader(*body).array("failed"))
            for (const json::Value& v : *failed)
                if (v.is_int64())
                    kept.append(v.get_int64());
    return kept;
}

QMap<QString, QString> fieldErrors(const EndpointReply& reply)
{
    QMap<QString, QString> out;
    if (!reply.badRequest())
        return out;
    const auto body = json::parseObject(reply.body);
    if (!body)
        return out;
    for (const auto& field : *body) {
        const json::Value& value = field.value();
        const QString name = json::toQString(field.key());
        if (name == u"detail" || name == u"non_field_errors")
            continue;
        const json::Value* first = &value;
        if (value.is_array()) {
            if (value.get_array().empty())
                continue;
            first = &value.get_array().front();
        }
        if (!first->is_string())
            continue;
        const QString message = json::toQString(first->get_string()).trimmed();
        if (!message.isEmpty())
            out.insert(name, message);
    }
    return out;
}

} // namespace endpoint
