#pragma once

// The WhatsApp conversation of one contact as the server keeps it, and the
// WhatsApp templates the chat offers. Both are read tolerantly: ids from
// integers or their text, any scalar as text, unusable values as defaults.

#include "utils/app_clock.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct WhatsAppMessage {
    std::optional<qint64> id;
    std::optional<qint64> contactId;
    QString text;
    QString phone;
    QDateTime timestamp; // local time
    bool isOutgoing = false;
    QString status; // lower-cased

    // `now` stands in for a missing or unreadable timestamp.
    static WhatsAppMessage fromJson(const json::Object& o, const QDateTime& now = app_clock::now());
    // "h:mm AP", as "9:05 PM".
    QString timeLabel() const;
    // contact_id, message, phone, in this order.
    json::Object toJsonForSend() const;

    bool operator==(const WhatsAppMessage&) const = default;
};

struct WhatsAppMessagesResponse {
    QList<WhatsAppMessage> messages; // oldest first, as the server lists them

    static WhatsAppMessagesResponse fromJson(const json::Object& o);
};

struct WhatsAppTemplate {
    std::optional<qint64> id;
    QString title; // template_subject, template_name, title, name: the first present
    QString body; // template_body, body, message, content: the first present

    static WhatsAppTemplate fromJson(const json::Object& o);
    bool operator==(const WhatsAppTemplate&) const = default;
};

struct WhatsAppTemplatesResponse {
    QList<WhatsAppTemplate> templates;

    // A bare list, or an object's first present `results`, `templates` or
    // `data` when that is a list; anything else reads as no templates.
    static WhatsAppTemplatesResponse fromJson(const json::Value& answer);
};
