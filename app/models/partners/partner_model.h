#pragma once

// The partners of the business (users of the group "Partner"): one row of
// the paged list, read tolerantly because the same row arrives from several
// server views (every text field has a chain of alias keys, numbers may
// come as numeric texts, the agreement flags as booleans, numbers or
// yes/no texts), and the page envelope. Only a nested `user`, `business`,
// `publisher` or `status_counts` of another kind than an object fails the
// row, and with it the page.

#include "models/member_texts.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct StatusCounts {
    std::optional<qint64> inProgress; // IN_PROGRESS
    std::optional<qint64> notStarted; // NOT_STARTED

    // Both counts, a missing one as 0.
    qint64 sum() const { return inProgress.value_or(0) + notStarted.value_or(0); }

    static StatusCounts fromJson(const json::Object& object);
    json::Object toJson() const;
    bool operator==(const StatusCounts&) const = default;
};

// The member texts (name, e-mail, business, …) are the base's.
struct Partner : MemberTexts {
    qint64 id = 0;
    std::optional<qint64> userId;
    QString type;
    std::optional<qint64> leadsCount;
    QString websiteUrl;
    std::optional<StatusCounts> statusCounts;
    bool ndaSigned = false;
    bool partnershipAgreement = false;

    static std::optional<Partner> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const Partner&) const = default;
};

// One page of the list; the total shown is `totalData` (not `count`).
struct PartnersModel {
    qint64 totalData = 0;
    std::optional<QString> next;
    QList<Partner> results;

    static std::optional<PartnersModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<PartnersModel> fromBytes(const QByteArray& body, QString* error = nullptr);
};

// The partner inside a saved list's record.
struct PartnerRecordData {
    std::optional<QString> name; // `name`, else `partner_name`
    std::optional<QString> email;
    std::optional<QString> businessName;
    std::optional<QString> contact; // `contact`, else `phone`

    bool operator==(const PartnerRecordData&) const = default;
};

// One member of a saved partner list.
struct PartnerRecord {
    qint64 id = 0;
    qint64 objectId = 0; // the partner's id
    std::optional<QString> createdOn; // `created_on`, `created_at` or `added_at`
    std::optional<PartnerRecordData> recordData;

    bool operator==(const PartnerRecord&) const = default;
};

// One saved partner list with its members (GET /lists/{id}/). Ids must be
// integers or null; anything else fails the answer.
struct PartnerListDetail {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    QList<PartnerRecord> records;

    static std::optional<PartnerListDetail> fromJson(const json::Object& object, QString* error = nullptr);
};
