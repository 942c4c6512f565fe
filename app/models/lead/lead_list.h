#pragma once

// Saved lists of leads (and of deals, partners and business records) as the
// list endpoints send them: one row (`LeadList`), a page of rows
// (`LeadListResponse`) and one list with its members (`LeadListDetail`).
// Values are lenient (texts in their text form, integers through
// `lenient::toInt`, so 3.0 gives 0); only a required object or list of
// another shape fails the parse.

#include "models/paged_response.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace source_models {
inline constexpr const char* kLead = "lead.DynamicDataRecord";
inline constexpr const char* kDeal = "lead.DealsAndOpportunity";
inline constexpr const char* kPartner = "lead.Partners";
inline constexpr const char* kBusinessRecord = "lead.BusinessRecord";
inline constexpr const char* kCompany = "lead.Company";
inline constexpr const char* kContact = "lead.Contact";
} // namespace source_models

struct LeadList {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    qint64 recordCount = 0;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    std::optional<QString> createdBy;

    static LeadList fromJson(const json::Object& object);
    bool operator==(const LeadList&) const = default;
};

struct LeadListResponse : PagedResponse<LeadList> {
    static std::optional<LeadListResponse> fromJson(const json::Object& object, QString* error = nullptr);
    // A page of saved lists from the body bytes, as a record list reads it.
    static std::optional<PagedResponse<LeadList>> readPage(const QByteArray& body, QString* error = nullptr);
};

struct LeadRecordData {
    qint64 id = 0;
    std::optional<QString> displayText;
    std::optional<QString> name;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> companyName;

    bool operator==(const LeadRecordData&) const = default;
};

struct LeadListRecord {
    qint64 id = 0;
    qint64 objectId = 0;
    std::optional<LeadRecordData> recordData;
    std::optional<QString> addedAt;

    bool operator==(const LeadListRecord&) const = default;
};

struct LeadListDetail {
    qint64 id = 0;
    qint64 business = 0;
    QString listName;
    std::optional<QString> listDescription;
    qint64 sourceModel = 0;
    std::optional<qint64> sourceModelDisplayId;
    qint64 createdBy = 0;
    std::optional<QString> createdByName;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    QList<LeadListRecord> listRecords;

    static std::optional<LeadListDetail> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const LeadListDetail&) const = default;
};
