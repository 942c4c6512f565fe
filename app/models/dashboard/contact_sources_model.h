#pragma once

// The dashboard's breakdown of the organisation's contacts by source, kept
// in the server's order and with the server's total. Strict about types: a
// present value of another kind fails the reply; a source without its count
// is left out and counted.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct ContactSource {
    QString source;
    qint64 count = 0;

    static std::optional<ContactSource> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const ContactSource&) const = default;
};

struct ContactSourcesData {
    QList<ContactSource> sources;
    // The server's total; none when it names none (shown as no figure, never 0).
    std::optional<qint64> totalContacts;
    // The sources of the answer left out: no object, or without a whole count.
    qint64 unreadable = 0;

    static std::optional<ContactSourcesData> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const ContactSourcesData&) const = default;
};

struct ContactSourcesModel {
    ContactSourcesData data; // `success` is checked, not kept

    static std::optional<ContactSourcesModel> fromJson(const json::Object& object, QString* error = nullptr);
};
