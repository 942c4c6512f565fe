#pragma once

// The token answer of the sign-in endpoints (password and one-time code).

#include "utils/json.h"

#include <QString>

#include <optional>

struct AuthResponse {
    QString refreshToken;
    QString accessToken;
    QString name;
    QString email;
    double expiresIn = 0;

    // A sign-in succeeds only with both tokens.
    bool hasBothTokens() const { return !accessToken.trimmed().isEmpty() && !refreshToken.trimmed().isEmpty(); }

    // "refresh_token" then "refresh", "access_token" then "access"; a null
    // value falls through to the next key. A value of the wrong kind fails
    // the whole answer: nothing, with the reason in `error`.
    static std::optional<AuthResponse> fromJson(const json::Object& object, QString* error = nullptr);
    // "refresh", "access", "name", "email", "expires_in", in that order.
    json::Object toJson() const;
};
