#include "models/unsubscribe/unsubscribe_data.h"

#include <QDate>
#include <QDateTime>

namespace {

enum class UnsubscribeValueKind { Text, Integer };

bool unsubscribeRefuse(QString* error, const char* key, const char* expected)
{
    if (error)
        *error = QStringLiteral("%1: expected %2").arg(QLatin1String(key), QLatin1String(expected));
    return false;
}

bool unsubscribeKindOk(const json::Object& object, const char* key, UnsubscribeValueKind kind, QString* error)
{
    const auto it = object.find(key);
    if (it == object.end() || it->value().is_null())
        return true;
    const bool ok = kind == UnsubscribeValueKind::Text ? it->value().is_string() : it->value().is_int64();
    return ok || unsubscribeRefuse(error, key, kind == UnsubscribeValueKind::Text ? "a text" : "an integer");
}

QString unsubscribeRendered(const json::Value& v)
{
    if (v.is_string())
        return json::toQString(v.get_string());
    if (v.is_array()) {
        QStringList items;
        for (const json::Value& item : v.get_array())
            items << unsubscribeRendered(item);
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    return QString::fromUtf8(json::serialize(v));
}

} // namespace

QString UnsubscribeData::contactType() const
{
    return contactId ? QStringLiteral("Contact") : QStringLiteral("User");
}

std::optional<UnsubscribeData> UnsubscribeData::fromJson(const json::Object& object, QString* error)
{
    for (const char* key : { "id", "user", "contact_id" })
        if (!unsubscribeKindOk(object, key, UnsubscribeValueKind::Integer, error))
            return std::nullopt;
    for (const char* key : { "email", "user_name", "country", "unsubscribe_token", "unsubscribed_at", "reason",
             "ip_address", "user_agent" })
        if (!unsubscribeKindOk(object, key, UnsubscribeValueKind::Text, error))
            return std::nullopt;
    const json::Reader r(object);
    UnsubscribeData d;
    d.id = r.optInteger("id");
    d.email = r.optString("email");
    d.userName = r.optString("user_name");
    d.contactId = r.optInteger("contact_id");
    d.country = r.optString("country");
    if (const json::Value* s = r.get("suggestions"); s && !s->is_null())
        d.suggestions = unsubscribeRendered(*s);
    d.unsubscribedAt = r.optString("unsubscribed_at");
    d.reason = r.optString("reason");
    return d;
}

std::optional<UnsubscribeModel> UnsubscribeModel::fromJson(const json::Object& object, QString* error)
{
    if (!unsubscribeKindOk(object, "count", UnsubscribeValueKind::Integer, error))
        return std::nullopt;
    for (const char* key : { "next", "previous" })
        if (!unsubscribeKindOk(object, key, UnsubscribeValueKind::Text, error))
            return std::nullopt;
    UnsubscribeModel page;
    const json::Reader r(object);
    page.count = r.optInteger("count").value_or(0);
    const json::Value* results = r.get("results");
    if (!results || results->is_null())
        return page;
    if (!results->is_array()) {
        unsubscribeRefuse(error, "results", "a list");
        return std::nullopt;
    }
    for (const json::Value& row : results->get_array()) {
        if (!row.is_object()) {
            unsubscribeRefuse(error, "results", "objects");
            return std::nullopt;
        }
        std::optional<UnsubscribeData> entry = UnsubscribeData::fromJson(row.get_object(), error);
        if (!entry)
            return std::nullopt;
        page.results.append(std::move(*entry));
    }
    return page;
}

std::optional<UnsubscribeModel> UnsubscribeModel::fromBytes(const QByteArray& body, QString* error)
{
    const std::optional<json::Object> object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    return fromJson(*object, error);
}
