#pragma once

// A message template (an e-mail or WhatsApp text with {{variable}}
// placeholders) and one page of the template list.
//
// Texts are read in their text form (the number 5 reads as "5"); the two
// flags are true only for the JSON boolean true. `template_buttons` and
// `template_variables` must be objects when present: a record where either
// is of another kind cannot be read, and neither can the page holding it.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Template {
    qint64 id = 0;
    QString templateName;
    QString templateStatus; // set by the server, never sent
    QString templateType; // "EMAIL" or "WHATSAPP"
    std::optional<QString> templateBody; // the editor's HTML for both types
    std::optional<QString> templateSubject; // e-mail: plain text
    std::optional<QString> templateHeader; // WhatsApp
    std::optional<QString> templateFooter; // WhatsApp
    // {"type": "BUTTONS", "buttons": [{"type": "QUICK_REPLY", "text": label}]}
    std::optional<json::Object> templateButtons;
    bool isActive = false;
    std::optional<QString> createdOn;
    std::optional<QString> updatedOn;
    std::optional<QString> createdByName; // "created_by_name", else "created_by"
    // Each placeholder name mapped to "".
    std::optional<json::Object> templateVariables;
    bool isDefault = false;

    static std::optional<Template> fromJson(const json::Object& o, QString* error = nullptr);
    static std::optional<Template> fromBytes(QByteArrayView body, QString* error = nullptr);

    // The body on one line: line breaks as blanks, runs of white space as
    // one blank, trimmed; markup is kept.
    QString contentPreview() const;
    // The keys of `templateVariables` in their order.
    QStringList variablesList() const;
    // The labels of the quick-reply buttons ("text" of each item of
    // "buttons"; an item without one gives "").
    QStringList buttonLabels() const;

    // The common keys, then the type's own keys (only for "EMAIL" and
    // "WHATSAPP" written exactly so), then the variables.
    json::Object toJson() const;

    bool operator==(const Template&) const = default;
};

struct TemplatesModel {
    qint64 count = 0;
    std::optional<QString> next; // absent when missing or null
    QList<Template> results;

    bool hasNext() const { return next && !next->isEmpty(); }

    static std::optional<TemplatesModel> fromJson(const json::Object& o, QString* error = nullptr);
    static std::optional<TemplatesModel> fromBytes(QByteArrayView body, QString* error = nullptr);
};
