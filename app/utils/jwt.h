#pragma once

// Reads the expiry of a JSON Web Token (the payload's numeric `exp`, seconds
// since the epoch). Nothing is verified: the server does that.

#include "utils/app_clock.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace jwt {

// nullopt when the token is not three dot-separated parts, the payload is
// not base64url JSON, or `exp` is missing or not a number.
std::optional<qint64> expiry(const QString& token);
// True when the token cannot be read or `now` is later than its expiry.
bool isExpired(const QString& token, const QDateTime& now = app_clock::nowUtc());

} // namespace jwt
