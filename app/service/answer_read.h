#pragma once

// A record read from the answer to a GET, for the services that hand their
// callers the record or the text they show: the transport's failure, the
// server's reason or the call's text for a refusal, the program's text for
// a session that could not be renewed, an odd status, the table's states
// (`failure_text::State`) or a body that is no such record (the reader's
// words go to the log). Each failure is logged after the call's name.

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "service/service_result.h"
#include "utils/log.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace answer_read {

// The failure `error`, logged after `logPrefix` ("Error in fetchMyContacts:").
template <class T> Result<T> failure(const char* logPrefix, QString error)
{
    qCDebug(lcApi).noquote() << logPrefix << error;
    return Result<T>::failure(std::move(error));
}

// What `read(body, &error)` (giving std::optional<T>) makes of the answer to
// a GET of `url`; `failed` words a refusal ("Failed to load contact lists").
template <class T, class Read>
QCoro::Task<Result<T>> get(const ApiService& api, QString url, Read read, QString failed, const char* logPrefix)
{
    const ApiResponse r = co_await api.getRequest(std::move(url), true);
    QString error;
    std::optional<T> record;
    if (r.hasTransportError())
        error = r.transportError;
    else if (const EndpointReply reply = endpoint::judge(r, { 200 }, failed); !reply.ok())
        error = reply.error;
    else if (record = read(r.body, &error); !record)
        error = failure_text::unreadable(error, QString::fromLatin1(logPrefix));
    if (!record)
        co_return failure<T>(logPrefix, std::move(error));
    co_return Result<T> { std::move(record), {} };
}

// The same for the saved list `id` names (`path(id)`); an id that is no
// server id fails unsent ("Invalid list id").
template <class T, class Read>
QCoro::Task<Result<T>> getSavedList(
    const ApiService& api, qint64 id, QString (*path)(const PathArg&), Read read, QString failed, const char* logPrefix)
{
    if (!isValidServerId(id))
        co_return failure<T>(logPrefix, QStringLiteral("Invalid list id"));
    co_return co_await get<T>(api, path(id), read, std::move(failed), logPrefix);
}

} // namespace answer_read
