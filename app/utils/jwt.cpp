/*
 * Decodes a token's middle part from base64url to JSON and its expiry to whole seconds; a failure
 * at any step yields no expiry, which counts as expired.
 */
#include "utils/jwt.h"

#include "utils/json.h"

#include <QByteArray>

#include <cmath>

namespace jwt {

std::optional<qint64> expiry(const QString& token)
{
    const auto parts = token.split(u'.');
    if (parts.size() != 3 || parts[1].isEmpty())
        return std::nullopt;
    // Without the abort flag, Qt would skip invalid characters and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const auto payload = json::parseObject(*decoded);
    if (!payload)
        return std::nullopt;
    const auto exp = json::Reader(*payload).optNumber("exp");
    // An expiry past the range of a 64-bit count of seconds is no expiry.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (!exp || !std::isfinite(*exp) || *exp <= -kLimit || *exp >= kLimit)
        return std::nullopt;
    // The range check keeps this cast defined; 1700.9 becomes 1700.
    return qint64(*exp);
}

bool isExpired(const QString& token, const QDateTime& now)
{
    const auto exp = expiry(token);
    // With expiry 1700, second 1700 still passes and 1701 is expired.
    return !exp || now.toSecsSinceEpoch() > *exp;
}

} // namespace jwt
