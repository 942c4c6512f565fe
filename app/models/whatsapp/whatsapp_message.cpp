#include "models/whatsapp/whatsapp_message.h"

#include "utils/app_clock.h"

#include <QLocale>

namespace {

// An integer as is; any other scalar's text form parsed; none otherwise.
std::optional<qint64> whatsappId(const json::Value* v)
{
    if (!v || v->is_null() || v->is_structured())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    bool ok = false;
    const qint64 n = json::displayText(*v).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString whatsappText(const json::Value* v)
{
    if (!v || v->is_null() || v->is_structured())
        return QString();
    return json::displayText(*v);
}

// The first of `keys` present and not null, as text.
QString whatsappFirstText(const json::Object& o, std::initializer_list<std::string_view> keys)
{
    for (std::string_view k : keys)
        if (const json::Value* v = o.if_contains(k); v && !v->is_null())
            return whatsappText(v);
    return QString();
}

} // namespace

WhatsAppMessage WhatsAppMessage::fromJson(const json::Object& o, const QDateTime& now)
{
    WhatsAppMessage m;
    m.id = whatsappId(o.if_contains("id"));
    m.contactId = whatsappId(o.if_contains("contact_id"));
    m.text = whatsappText(o.if_contains("text"));
    m.phone = whatsappText(o.if_contains("phone"));
    const QString stamp = whatsappText(o.if_contains("timestamp")).trimmed();
    QDateTime at = stamp.isEmpty() ? QDateTime() : QDateTime::fromString(stamp, Qt::ISODateWithMs);
    if (!at.isValid() && !stamp.isEmpty())
        at = QDateTime::fromString(stamp, Qt::ISODate);
    m.timestamp = at.isValid() ? app_clock::local(at) : now;
    m.isOutgoing = whatsappText(o.if_contains("sender")).toLower() == u"me"
        || whatsappText(o.if_contains("direction")).toLower() == u"outbound";
    m.status = whatsappText(o.if_contains("status")).toLower();
    return m;
}

QString WhatsAppMessage::timeLabel() const
{
    return QLocale(QLocale::English).toString(timestamp, QStringLiteral("h:mm AP"));
}

json::Object WhatsAppMessage::toJsonForSend() const
{
    json::Object o { { "contact_id", contactId ? json::Value(*contactId) : json::Value(nullptr) },
        { "message", json::fromQString(text) }, { "phone", json::fromQString(phone) } };
    return o;
}

WhatsAppMessagesResponse WhatsAppMessagesResponse::fromJson(const json::Object& o)
{
    WhatsAppMessagesResponse r;
    const json::Value* list = o.if_contains("messages");
    if (!list || !list->is_array())
        return r;
    const QDateTime now = app_clock::now();
    for (const json::Value& v : list->get_array())
        if (v.is_object())
            r.messages.append(WhatsAppMessage::fromJson(v.get_object(), now));
    return r;
}

WhatsAppTemplate WhatsAppTemplate::fromJson(const json::Object& o)
{
    WhatsAppTemplate t;
    t.id = whatsappId(o.if_contains("id"));
    t.title = whatsappFirstText(o, { "template_subject", "template_name", "title", "name" });
    t.body = whatsappFirstText(o, { "template_body", "body", "message", "content" });
    return t;
}

WhatsAppTemplatesResponse WhatsAppTemplatesResponse::fromJson(const json::Value& answer)
{
    WhatsAppTemplatesResponse r;
    const json::Array* list = nullptr;
    if (answer.is_array()) {
        list = &answer.get_array();
    } else if (answer.is_object()) {
        for (std::string_view key : { "results", "templates", "data" })
            if (const json::Value* v = answer.get_object().if_contains(key); v && !v->is_null()) {
                if (v->is_array())
                    list = &v->get_array();
                break;
            }
    }
    if (!list)
        return r;
    for (const json::Value& v : *list)
        if (v.is_object())
            r.templates.append(WhatsAppTemplate::fromJson(v.get_object()));
    return r;
}
