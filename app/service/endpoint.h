#pragma once

// Typed calls of the main API over ApiService: list, get, create, update,
// replace and remove, each judging success once for its verb (GET 200; POST
// 200 or 201; PUT and PATCH 200; DELETE 200 or 204) unless the caller names
// other codes. A call answers with the status, the body and, on failure, the
// short text a toast may show: the server's own one-line reason, else the
// caller's fallback; a transport failure, a session whose renewal failed and
// a status that is neither success nor refusal give the program's own texts
// (`failure_text`). No status code is judged outside service/: callers ask
// `ok()`.
//
// The bearer token goes with every call (and its refresh-and-retry step);
// a call that must go without it says so (`Bearer::Omit`).
//
// Coroutines: the task may outlive its caller; callers re-check their own
// lifetime after `co_await`.

#include "service/api_response.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

enum class Bearer { Send, Omit };

struct EndpointReply {
    int status = 0;
    QByteArray body;
    // Empty when the call succeeded; else what a toast may say.
    QString error;
    // Why no answer came, where known.
    TransportFailure transport = TransportFailure::None;
    // Why a 401 or 403 stands after the session's renewal, where it does.
    RenewalFailure renewal = RenewalFailure::None;
    // `error` is the table's sentence for the refusal's state
    // (`failure_text::State`): a 429, a 5xx, a refused load's 403 or 404.
    bool tableWords = false;
    bool ok() const { return error.isEmpty(); }
    // A refusal of the server (4xx/5xx), not a transport failure.
    bool refused() const { return !ok() && status != 0; }
    // No answer came (or the call was not sent).
    bool unanswered() const { return !ok() && status == 0; }
    // The refusals callers tell apart.
    bool badRequest() const { return status == 400; }
    bool unauthorized() const { return status == 401; }
    bool forbidden() const { return status == 403; }
    // 401 or 403: the session or its role does not allow the call.
    bool denied() const { return unauthorized() || forbidden(); }
    // The server has no such page or record (404).
    bool notFound() const { return status == 404; }
    // A failure the program words the same on every list and page, whatever
    // the caller's own texts: the session's renewal failed, the status is
    // neither the call's success nor a refusal (a 204 for a GET, a 3xx), or
    // the table words the refusal (`tableWords`).
    bool hasProgramText() const
    {
        return !ok()
            && (tableWords || renewal != RenewalFailure::None || (status != 0 && (status < 400 || status > 599)));
    }
    // The server's own one-line reason ("detail", else "message"), as
    // `ApiResponse::serverMessage` reads it.
    std::optional<QString> reason() const;
};

namespace endpoint {

QCoro::Task<EndpointReply> list(QString url, QString fallback, Bearer bearer = Bearer::Send);
QCoro::Task<EndpointReply> get(QString url, QString fallback, Bearer bearer = Bearer::Send);
QCoro::Task<EndpointReply> create(QString url, json::Value body, QString fallback, Bearer bearer = Bearer::Send);
// PATCH
QCoro::Task<EndpointReply> update(QString url, json::Object body, QString fallback);
// PUT
QCoro::Task<EndpointReply> replace(QString url, json::Value body, QString fallback);
QCoro::Task<EndpointReply> remove(QString url, QString fallback);

// A page of raw rows (a paged answer's "results") for a picker: the rows,
// or the short text the picker shows with its Retry, for a refusal, a
// transport failure or a body that is no page.
QCoro::Task<Result<QList<json::Object>>> rows(QString url, QString fallback);

// A call's verdict on an answer (for callers that send through ApiService
// themselves): success when the status is one of `codes`.
EndpointReply judge(const ApiResponse& response, const QList<int>& codes, const QString& fallback);
// The same with every 2xx status taken as success.
EndpointReply judgeAny2xx(const ApiResponse& response, const QString& fallback);

// What a toast says of a refusal's `body` with another fallback than the
// call's: the server's short reason, else `fallback`.
QString refusalText(const QByteArray& body, const QString& fallback);

// The ids an accepted bulk call names under `failed` (the ones the server
// kept: not found, not ours).
QList<qint64> failedIds(const EndpointReply& reply);

// The first message of each field a refused write names (a 400 whose body
// maps keys to a message or a list of them: {"email": ["…"]}); "detail" and
// "non_field_errors" are not fields. Empty for any other answer.
QMap<QString, QString> fieldErrors(const EndpointReply& reply);

} // namespace endpoint
