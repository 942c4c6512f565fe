/*
 * Issues and checks HS256 JSON Web Tokens, hashes passwords and decides whether a request comes
 * from a known, active user. A token goes out through issue and comes back through authenticate,
 * which takes it from the Authorization header, has verify check it and then looks its user up in
 * the store. Signing and checking share one secret, so a token verifies only under the secret that
 * signed it. Revoked token ids are shared between revoke and verify under a mutex. A handler may
 * use ex.user only after authenticate has returned true.
 */
#include "core/auth.h"

#include "core/context.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>
#include <QtCore/QList>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUuid>

#include <boost/json.hpp>

#include <cmath>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray toQ(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QByteArray b64(const QByteArray& bytes)
{
    return bytes.toBase64(kBase64Url);
}

// An empty text and one with a character outside the URL alphabet both give nullopt. A token with
// an empty part, such as "a..c", therefore fails in verify at the decoding step.
std::optional<QByteArray> unb64(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(
        toQ(text), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

std::optional<json::object> parseObject(const QByteArray& bytes)
{
    // With the error code, malformed text is reported here and not thrown. Valid JSON that is not
    // an object, such as [1], is refused as well.
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return std::move(v.get_object());
}

// A missing claim and one of the wrong kind look the same to the caller. Boost.JSON parses whole
// numbers as int64 and turns to uint64 above that range, so 9223372036854775808 is refused, as is
// a double such as 1.5.
std::optional<std::int64_t> intClaim(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64() && v->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(v->get_uint64());
    return std::nullopt;
}

// Comparing in constant time keeps the stand-in from teaching the app's
// tests anything a real server would not reveal.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Each differing bit stays set in diff, so the loop runs to the end wherever the first
    // difference lies: 0x41 against 0x43 leaves 0x02, and later equal bytes cannot clear it.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The salt goes in as its hex text, not as the bytes behind it. hashPassword and checkPassword
// both rely on this, and a change on one side alone would make stored passwords stop matching.
QByteArray saltedDigest(const QByteArray& salt, std::string_view password)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(toQ(password));
    return hash.result().toHex();
}

// With a null code the body carries only the detail; the "code" key is left out, not sent as null.
void sendAuthFailure(httplib::Response& res, const char* detail, const char* code)
{
    json::object body;
    body["detail"] = detail;
    if (code)
        body["code"] = code;
    sendJson(res, 401, body);
    res.set_header("WWW-Authenticate", "Bearer realm=\"api\"");
}

} // namespace

Auth::Auth(std::string secret, int accessLifetimeSeconds, int refreshLifetimeSeconds)
    : secret_(std::move(secret))
    , accessLifetime_(accessLifetimeSeconds)
    , refreshLifetime_(refreshLifetimeSeconds)
{
}

std::string Auth::randomSecret()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes.toHex().toStdString();
}

std::string Auth::issue(std::string_view tokenType, int userId, int lifetimeSeconds) const
{
    // Whole seconds, rounded down: at 1000.7 with a lifetime of 300, iat is 1000 and exp 1300.
    const auto iat = static_cast<std::int64_t>(std::floor(nowSeconds()));
    json::object payload;
    payload["token_type"] = tokenType;
    payload["exp"] = iat + lifetimeSeconds;
    payload["iat"] = iat;
    // A fresh id for each token, so that revoke can strike out one token and leave the user's
    // others valid.
    payload["jti"] = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    payload["user_id"] = userId;

    const QByteArray signingInput
        = b64(QByteArrayLiteral(R"({"alg":"HS256","typ":"JWT"})")) + '.' + b64(toQ(json::serialize(payload)));
    const QByteArray signature
        = QMessageAuthenticationCode::hash(signingInput, toQ(secret_), QCryptographicHash::Sha256);
    return QByteArray(signingInput + '.' + b64(signature)).toStdString();
}

// Checks in order the shape, the algorithm, the signature and the claims, and gives nullopt at the
// first failure without saying which. The payload is parsed only once the signature has matched.
std::optional<TokenClaims> Auth::verify(std::string_view token, std::string_view expectedType) const
{
    // Exactly two dots are required, so "a.b" and "a.b.c.d" both fail. When the first dot is
    // missing, dot2 takes over npos and no second search is made.
    const size_t dot1 = token.find('.');
    const size_t dot2 = dot1 == std::string_view::npos ? dot1 : token.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos || token.find('.', dot2 + 1) != std::string_view::npos)
        return std::nullopt;

    const auto headerBytes = unb64(token.substr(0, dot1));
    const auto payloadBytes = unb64(token.substr(dot1 + 1, dot2 - dot1 - 1));
    const auto signature = unb64(token.substr(dot2 + 1));
    if (!headerBytes || !payloadBytes || !signature)
        return std::nullopt;

    // Only HS256: "none" or another algorithm in the header is never trusted.
    const auto header = parseObject(*headerBytes);
    if (!header)
        return std::nullopt;
    const json::value* alg = header->if_contains("alg");
    if (!alg || !alg->is_string() || alg->get_string() != "HS256")
        return std::nullopt;

    // The signature is computed over the token's text as received. Serialising the parsed JSON
    // again could change its spacing or key order and so the signature.
    const QByteArray expected
        = QMessageAuthenticationCode::hash(toQ(token.substr(0, dot2)), toQ(secret_), QCryptographicHash::Sha256);
    if (!sameBytes(expected, *signature))
        return std::nullopt;

    const auto payload = parseObject(*payloadBytes);
    if (!payload)
        return std::nullopt;
    const json::value* type = payload->if_contains("token_type");
    const json::value* jti = payload->if_contains("jti");
    const auto exp = intClaim(*payload, "exp");
    const auto iat = intClaim(*payload, "iat");
    const auto userId = intClaim(*payload, "user_id");
    // iat is the one claim that may be absent; it is then reported as 0.
    if (!type || !type->is_string() || !jti || !jti->is_string() || !exp || !userId)
        return std::nullopt;
    // Keeps a token to its purpose: a correctly signed refresh token is refused where an access
    // token is expected.
    if (type->get_string() != expectedType)
        return std::nullopt;
    // Expired once exp is not in the future, so a zero lifetime is already dead.
    if (static_cast<double>(*exp) <= nowSeconds())
        return std::nullopt;
    // Without this range check the cast to int below would change large ids: 4294967297 would turn
    // into user 1.
    if (*userId < INT32_MIN || *userId > INT32_MAX)
        return std::nullopt;
    {
        std::lock_guard lock(revokedMutex_);
        if (revokedIds_.contains(std::string_view(jti->get_string())))
            return std::nullopt;
    }

    TokenClaims claims;
    claims.tokenType = std::string(type->get_string());
    claims.exp = *exp;
    claims.iat = iat.value_or(0);
    claims.jti = std::string(jti->get_string());
    claims.userId = static_cast<int>(*userId);
    return claims;
}

// Records the token's id, not its text, and verify then refuses a token that carries it. A token
// whose payload cannot be read, or has no string jti, is passed over silently.
void Auth::revoke(std::string_view token)
{
    const size_t dot1 = token.find('.');
    const size_t dot2 = dot1 == std::string_view::npos ? dot1 : token.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos)
        return;
    const auto payloadBytes = unb64(token.substr(dot1 + 1, dot2 - dot1 - 1));
    const auto payload = payloadBytes ? parseObject(*payloadBytes) : std::nullopt;
    const json::value* jti = payload ? payload->if_contains("jti") : nullptr;
    if (!jti || !jti->is_string())
        return;
    std::lock_guard lock(revokedMutex_);
    revokedIds_.emplace(std::string_view(jti->get_string()));
}

// Gives "sha256$", 32 hex digits of salt, "$" and 64 hex digits of digest, 104 characters in all.
// The salt is new on each call, so the same password gives different texts, and only checkPassword
// can compare them.
std::string Auth::hashPassword(std::string_view password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray saltHex = salt.toHex();
    return QByteArray("sha256$" + saltHex + '$' + saltedDigest(saltHex, password)).toStdString();
}

bool Auth::checkPassword(std::string_view password, std::string_view stored)
{
    // Hex digits never contain "$", so a text from hashPassword splits into exactly three parts.
    // Any other count, another scheme name or an empty salt is a mismatch, not an error.
    const QList<QByteArray> parts = toQ(stored).split('$');
    if (parts.size() != 3 || parts[0] != "sha256" || parts[1].isEmpty())
        return false;
    return sameBytes(saltedDigest(parts[1], password), parts[2].toLower());
}

// On false the 401 answer has already been written and the caller only has to stop; on true
// ex.user holds the user.
bool authenticate(Exchange& ex)
{
    if (!ex.req.has_header("Authorization")) {
        sendAuthFailure(ex.res, "Authentication credentials were not provided.", nullptr);
        return false;
    }
    const std::string header = ex.req.get_header_value("Authorization");
    std::vector<std::string> parts;
    size_t i = 0;
    // Splits at runs of spaces and tabs without making empty parts: "Bearer   abc" gives two
    // parts, a header of blanks none.
    while (i < header.size()) {
        while (i < header.size() && (header[i] == ' ' || header[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < header.size() && header[j] != ' ' && header[j] != '\t')
            ++j;
        if (j > i)
            parts.push_back(header.substr(i, j - i));
        i = j;
    }
    // Another scheme (Basic, Token...) is simply not a credential here.
    if (parts.empty() || parts[0] != "Bearer") {
        sendAuthFailure(ex.res, "Authentication credentials were not provided.", nullptr);
        return false;
    }
    // Extra parts, as in "Bearer a b", get the same answer as a bad token, and verify is not
    // called for them.
    const auto claims = parts.size() == 2 ? ex.ctx.auth.verify(parts[1], "access") : std::nullopt;
    if (!claims) {
        sendTokenNotValid(ex.res);
        return false;
    }

    // A token outlives changes to its user, so the user is looked up on each request. The record
    // is copied out inside the read, because the pointer belongs to the store's data and should
    // not be used after it.
    const auto user = ex.ctx.store.read([&](const StoreData& data) -> std::optional<User> {
        const User* u = data.user(claims->userId);
        return u ? std::optional<User>(*u) : std::nullopt;
    });
    if (!user) {
        sendAuthFailure(ex.res, "User not found", "user_not_found");
        return false;
    }
    if (!user->active) {
        sendAuthFailure(ex.res, "User is inactive", "user_inactive");
        return false;
    }
    ex.user = *user;
    return true;
}

} // namespace devserver
