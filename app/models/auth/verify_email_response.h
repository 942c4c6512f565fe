#pragma once

// The answer of the sign-up e-mail verification: its message and the token
// that goes with the code check.

#include "utils/json.h"

#include <QString>

#include <optional>

struct VerifyEmailResponse {
    QString message;
    QString token;

    // A value that is not text fails the answer: nothing, with the reason in `error`.
    static std::optional<VerifyEmailResponse> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;
};
