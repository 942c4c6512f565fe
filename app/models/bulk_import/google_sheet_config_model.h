#pragma once

// One saved Google Sheet import as the server keeps it: the link, the tab,
// the file name, the mapping, tags and assignment that were uploaded, and
// the record count and last sync time. Every field is optional: a missing
// or null key, or a plain value of another kind, is an empty field; tags,
// a mapping or an assignment of the wrong shape fail the record (which its
// page leaves out and counts).

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

struct GoogleSheetConfigModel {
    std::optional<qint64> id;
    std::optional<QString> user;
    std::optional<bool> deleted;
    std::optional<QString> createdOn;
    std::optional<QString> deletedOn;
    std::optional<QString> updatedAt;
    std::optional<QString> fileName;
    std::optional<QString> sheetUrl;
    std::optional<QString> sheetTabName;
    std::optional<qint64> totalRecords;
    std::optional<QString> lastSyncAt;
    std::optional<QStringList> productTags;
    std::optional<json::Object> mapping;
    std::optional<json::Object> assignmentConfig;
    std::optional<qint64> createdBy;
    std::optional<qint64> updatedBy;

    // Nothing, with the reason in `error`, when a present value has another kind.
    static std::optional<GoogleSheetConfigModel> fromJson(const json::Object& object, QString* error = nullptr);
    // The keys in the order above; absent fields are null.
    json::Object toJson() const;

    bool operator==(const GoogleSheetConfigModel&) const = default;
};

// Lists keep rows by id; a configuration without one is -1 (never chosen).
namespace core {
template <class T> qint64 recordIdOf(const T& row);
template <> inline qint64 recordIdOf<GoogleSheetConfigModel>(const GoogleSheetConfigModel& row)
{
    return row.id.value_or(-1);
}
} // namespace core
