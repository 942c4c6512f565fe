#pragma once

// Reading the texts of the sign-in and sign-up answers: a missing answer, a
// missing key or a value that is not text all read as nothing.

#include "service/endpoint.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QPointer>

#include <initializer_list>
#include <optional>

inline std::optional<QString> replyText(const std::optional<json::Object>& answer, std::string_view key)
{
    return answer ? json::Reader(*answer).optString(key) : std::nullopt;
}

// The first of `keys` that holds text, else `fallback`.
inline QString firstReplyText(
    const std::optional<json::Object>& answer, std::initializer_list<std::string_view> keys, const QString& fallback)
{
    for (auto key : keys)
        if (auto text = replyText(answer, key))
            return *text;
    return fallback;
}

// After a sign-up or recovery step's request: false once its controller is
// gone; else the controller's `isLoading` ends, and a request that reached
// no server has its reason toasted (false too).
template <class Controller> bool stepAnswered(const QPointer<Controller>& self, const EndpointReply& response)
{
    if (!self)
        return false;
    self->isLoading = false;
    if (response.unanswered()) {
        customSnackBar(response.error, ToastType::failed);
        return false;
    }
    return true;
}

// An answer's body as an object; none when its request reached no server or
// the body is no object, either logged after `failedLog` and followed by
// `fail`. The status of an answer is logged after `statusLog`.
template <class Fail>
std::optional<json::Object> answerObject(
    const EndpointReply& response, const char* failedLog, const char* statusLog, Fail fail)
{
    if (response.unanswered()) {
        qCDebug(lcAuth).noquote() << failedLog << response.error;
        fail();
        return std::nullopt;
    }
    qCDebug(lcAuth) << statusLog << response.status;
    QString error;
    std::optional<json::Object> answer = json::parseObject(response.body, &error);
    if (!answer) {
        qCDebug(lcAuth).noquote() << failedLog << error;
        fail();
    }
    return answer;
}
