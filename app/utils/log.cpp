/*
 * Writes API traffic to the debug log with secrets masked. `request`, `responseBody` and
 * `httpError` pass their data through `loggedUrl` or `loggedBody`, where `env::debugLogging`
 * chooses between the redacted content and a barer form. Masking works in two ways: by key name
 * with `isSecretKey`, and by the shape of the text with `redactText`.
 */
#include "utils/log.h"

#include "utils/env.h"
#include "utils/json.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcApi, "kestrum.api")
Q_LOGGING_CATEGORY(lcAuth, "kestrum.auth")
Q_LOGGING_CATEGORY(lcApp, "kestrum.app")

namespace applog {
namespace {

constexpr qsizetype kMaxLoggedChars = 4000;
const QString kMask = QStringLiteral("***");

// Walks the JSON tree in place. Numbers, booleans and nulls stay as they are unless their key
// calls for masking.
void redactValue(json::Value& v)
{
    if (v.is_object()) {
        // Keys are masked as well: a token can be a key (a map from token to
        // session), and a key shaped like a secret masks its value whole.
        json::Object masked;
        // Keys may change, so the object is rebuilt and the values moved across. Keys that mask to
        // the same text share one entry, and the last one stays.
        for (auto& kv : v.as_object()) {
            const QString key = json::toQString(kv.key());
            const QString shownKey = redactText(key);
            json::Value value = std::move(kv.value());
            // A null under a secret key stays null, so the log still shows that no secret was
            // there.
            if ((isSecretKey(key) || shownKey != key) && !value.is_null())
                value = json::fromQString(kMask);
            else
                redactValue(value);
            masked[json::toJsonString(shownKey)] = std::move(value);
        }
        v = std::move(masked);
    } else if (v.is_array()) {
        for (auto& item : v.as_array())
            redactValue(item);
    } else if (v.is_string()) {
        const QString s = json::toQString(v.get_string());
        const QString r = redactText(s);
        if (r != s)
            v = json::fromQString(r);
    }
}

QString clip(QString s)
{
    if (s.size() > kMaxLoggedChars) {
        s.truncate(kMaxLoggedChars);
        s += QStringLiteral("…");
    }
    return s;
}

} // namespace

bool isSecretKey(QStringView key)
{
    const QString k = key.toString().toLower();
    static const char* const kContains[]
        = { "token", "password", "passwd", "secret", "api_key", "apikey", "authorization", "otp", "credential" };
    for (const char* part : kContains)
        if (k.contains(QLatin1String(part)))
            return true;
    // These words must match whole, because as substrings they would mask harmless names:
    // "keyword" stays readable, while "access_token" is already caught by "token" above.
    static const char* const kExact[] = { "access", "refresh", "jwt", "key", "pin", "code_verifier" };
    for (const char* exact : kExact)
        if (k == QLatin1String(exact))
            return true;
    return false;
}

QString redactText(const QString& text)
{
    // JSON Web Tokens and bearer values, wherever they appear in free text.
    static const QRegularExpression jwt(QStringLiteral("eyJ[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]*"));
    static const QRegularExpression bearer(
        QStringLiteral("(Bearer\\s+)\\S+"), QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(jwt, kMask);
    // Running after the token pattern does no harm: "Bearer eyJa.b.c" is "Bearer ***" by now and
    // stays so.
    out.replace(bearer, QStringLiteral("\\1") + kMask);
    return out;
}

QString redactUrl(const QString& url)
{
    QUrl u(url);
    if (!u.isValid() || !u.hasQuery())
        return redactText(url);
    QUrlQuery q(u);
    // Encoded values keep a "&" or "=" inside them from splitting the query when it is rebuilt.
    auto items = q.queryItems(QUrl::FullyEncoded);
    bool changed = false;
    for (auto& [k, v] : items) {
        if (isSecretKey(k)) {
            v = kMask;
            changed = true;
        }
    }
    // With no secret key the URL is logged as it was given, not as QUrl would rewrite it.
    if (!changed)
        return redactText(url);
    QUrlQuery masked;
    masked.setQueryItems(items);
    u.setQuery(masked);
    // A token can also sit in the path or under an ordinary key, so the text patterns run over the
    // result as well.
    return redactText(u.toString());
}

QString redactBody(QByteArrayView body)
{
    if (body.isEmpty())
        return {};
    if (auto v = json::parse(body)) {
        redactValue(*v);
        // Clipping comes after masking, since a token cut in half might no longer match its
        // pattern.
        return clip(QString::fromUtf8(json::serialize(*v)));
    }
    return clip(redactText(QString::fromUtf8(body)));
}

QString loggedBody(QByteArrayView body)
{
    if (env::debugLogging())
        return redactBody(body);
    return QStringLiteral("(%1 bytes)").arg(body.size());
}

QString loggedUrl(const QString& url)
{
    const QString redacted = redactUrl(url);
    if (env::debugLogging())
        return redacted;
    const qsizetype q = redacted.indexOf(u'?');
    if (q < 0)
        return redacted;
    QStringList items = redacted.mid(q + 1).split(u'&');
    for (QString& item : items) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString value = item.mid(eq + 1);
        bool number = false;
        value.toLongLong(&number);
        // Only whole numbers, true, false and empty values stay readable: "?page=2&q=ann" becomes
        // "?page=2&q=***".
        if (!number && !value.isEmpty() && value != u"true" && value != u"false")
            item = item.left(eq + 1) + kMask;
    }
    return redacted.left(q + 1) + items.join(u'&');
}

QString loggedText(const QString& text)
{
    // Empty text stays empty, which shows that there was nothing to mask.
    return env::debugLogging() || text.isEmpty() ? text : kMask;
}

void request(const char* label, const QString& url)
{
    // `qCDebug` skips its arguments when the category is off, so no redaction is done then.
    // `noquote` keeps the URL free of added quotes and escapes.
    qCDebug(lcApi).noquote() << label << loggedUrl(url);
}

void status(const char* label, int statusCode)
{
    qCDebug(lcApi).noquote() << label << statusCode;
}

bool isQuietUrl(const QString& url)
{
    // Only the path is compared, so a query cannot defeat the suffix tests below.
    const QString path = QUrl(url).path();
    if (path.startsWith(QLatin1String("/outreach/senders")))
        return true;
    // Lead finding, whatever DEBUG_LOGGING says: the people of a run and
    // what is sent of them (leads, add-to-contacts), the outreach password
    // and the settings that may name it.
    static const QRegularExpression findLeads(QStringLiteral("/find-leads/(runs/\\d+/(leads|outreach)/|settings/)$"));
    // "/find-leads/runs/12/leads/" matches and "/find-leads/runs/12/" does not. The logging
    // functions here do not consult this answer; it counts where a caller asks.
    return path.endsWith(u"/leads/add-to-contacts/") || findLeads.match(path).hasMatch();
}

void responseBody(QByteArrayView body)
{
    qCDebug(lcApi).noquote() << "RESPONSE BODY =>" << loggedBody(body);
}

void httpError(int statusCode, QByteArrayView body)
{
    qCDebug(lcApi).noquote() << "HTTP error:" << statusCode << ", body:" << loggedBody(body);
}

} // namespace applog
