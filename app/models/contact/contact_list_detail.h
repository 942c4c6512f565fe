#pragma once

// One saved list with its members, as GET /lists/<id>/ answers for lists of
// every kind (contacts, companies, leads, deals). Integers are read with
// `lenient::toInt` and texts in their text form; a nested record that is
// present must be an object, or the whole answer fails.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// The record kind of a list member and of a list. The contact records read
// the ids; the company records read the names too.
struct ContentTypeDisplay {
    qint64 id = 0;
    std::optional<QString> appLabel;
    std::optional<QString> model;
    std::optional<QString> name;
    bool operator==(const ContentTypeDisplay&) const = default;
};

struct SourceModelDisplay {
    qint64 id = 0;
    std::optional<QString> appLabel;
    std::optional<QString> model;
    std::optional<QString> fullName;
    std::optional<QString> displayName; // display_name, else name
    bool operator==(const SourceModelDisplay&) const = default;
};

struct RecordData {
    qint64 id = 0; // the member record's own id (a contact's id for contact lists)
    std::optional<QString> type;
    std::optional<QString> str;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> title;
    std::optional<QString> callStatus;
    std::optional<QString> callRemark;

    RecordData copyWith(std::optional<QString> callStatus, std::optional<QString> callRemark) const;
    bool operator==(const RecordData&) const = default;
};

struct ListRecord {
    qint64 id = 0; // the membership's id within the list
    qint64 list = 0;
    qint64 contentType = 0;
    std::optional<ContentTypeDisplay> contentTypeDisplay;
    qint64 objectId = 0;
    std::optional<RecordData> recordData;
    std::optional<QString> notes;
    std::optional<QString> addedAt;

    ListRecord copyWith(std::optional<RecordData> recordData) const;
    bool operator==(const ListRecord&) const = default;
};

struct ContactListDetail {
    qint64 id = 0;
    QString listName;
    std::optional<QString> listDescription;
    QList<ListRecord> listRecords;

    static std::optional<ContactListDetail> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const ContactListDetail&) const = default;
};
