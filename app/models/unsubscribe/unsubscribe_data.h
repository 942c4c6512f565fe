#pragma once

// The organisation's register of addresses that opted out of its e-mail
// outreach, read strictly: a key present with a value of another kind than
// its own fails the whole page (the keys not kept too); only `suggestions`
// takes any value, kept as its text.

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct UnsubscribeData {
    std::optional<qint64> id;
    std::optional<QString> email;
    std::optional<QString> userName;
    std::optional<qint64> contactId;
    std::optional<QString> country;
    std::optional<QString> suggestions;
    std::optional<QString> unsubscribedAt; // ISO-8601 as sent
    std::optional<QString> reason;

    // "Contact" for an entry of a contact, else "User".
    QString contactType() const;
    // Every entry came in by hand.
    static QString source() { return QStringLiteral("Manual"); }

    static std::optional<UnsubscribeData> fromJson(const json::Object& object, QString* error = nullptr);
};

struct UnsubscribeModel {
    qint64 count = 0;
    QList<UnsubscribeData> results;

    static std::optional<UnsubscribeModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<UnsubscribeModel> fromBytes(const QByteArray& body, QString* error = nullptr);
};

// Lists keep rows by id; an entry without one is -1 (never chosen).
namespace core {
template <class T> qint64 recordIdOf(const T& row);
template <> inline qint64 recordIdOf<UnsubscribeData>(const UnsubscribeData& row)
{
    return row.id.value_or(-1);
}
} // namespace core
