#pragma once

// One saved list of business records (GET /lists/{id}/) with its members.
// Ids and the record count must be integers or null, the members a list of
// objects and each member's data an object or null; anything else fails the
// answer.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct BusinessListRecordData {
    std::optional<QString> businessName;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;

    bool operator==(const BusinessListRecordData&) const = default;
};

struct BusinessRecord {
    qint64 id = 0; // the member's id in the list
    qint64 objectId = 0; // the business record's id
    std::optional<BusinessListRecordData> recordData;

    bool operator==(const BusinessRecord&) const = default;
};

struct BusinessListDetail {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    QList<BusinessRecord> records;

    static std::optional<BusinessListDetail> fromJson(const json::Object& object, QString* error = nullptr);
};
