#pragma once

// Saved company lists: the server's lists whose model is the company
// (`source_model=lead.Company`), as a page of list rows and as one list with
// its members. Numbers follow the integer rule (an integer as it is, other
// values through their text as a whole number, else 0) and texts the text
// rule (any value in its text form, none when missing or null); only the
// maps and lists the records require fail them.

#include "models/contact/contact_list_detail.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct CompanyList {
    qint64 id = 0;
    QString name; // list_name, else name
    std::optional<QString> description;
    qint64 recordCount = 0;
    std::optional<QString> createdOn; // as sent, no date
    std::optional<QString> updatedAt;
    std::optional<QString> createdBy; // the creator's name

    static CompanyList fromJson(const json::Object& object);
    bool operator==(const CompanyList&) const = default;
};

struct CompanyListResponse {
    qint64 count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<CompanyList> results;

    bool hasNext() const { return next && !next->isEmpty(); }
    static std::optional<CompanyListResponse> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const CompanyListResponse&) const = default;
};

struct CompanyRecordData {
    qint64 id = 0;
    std::optional<QString> type;
    std::optional<QString> str;
    std::optional<QString> name; // company_name, else name
    std::optional<QString> website;
    std::optional<QString> contactPerson;
    std::optional<QString> email; // company_email, else email
    std::optional<QString> phone; // contact_number, else phone

    bool operator==(const CompanyRecordData&) const = default;
};

struct CompanyListRecord {
    qint64 id = 0; // the membership
    qint64 list = 0;
    qint64 contentType = 0;
    std::optional<ContentTypeDisplay> contentTypeDisplay;
    qint64 objectId = 0; // the member company
    std::optional<CompanyRecordData> recordData;
    std::optional<QString> notes;
    std::optional<QString> addedAt;

    bool operator==(const CompanyListRecord&) const = default;
};

struct CompanyListDetail {
    qint64 id = 0;
    qint64 business = 0;
    QString listName;
    std::optional<QString> listDescription;
    qint64 sourceModel = 0;
    std::optional<SourceModelDisplay> sourceModelDisplay;
    qint64 recordCount = 0;
    qint64 createdBy = 0;
    std::optional<QString> createdByName;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    QList<CompanyListRecord> listRecords;

    static std::optional<CompanyListDetail> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const CompanyListDetail&) const = default;
};
