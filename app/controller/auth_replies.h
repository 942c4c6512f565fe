#pragma once

// Reading the texts of the sign-in and sign-up answers: a missing answer, a
// missing key or a value that is not text all read as nothing.

#include "utils/json.h"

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
