#pragma once

// Lead rows as the record endpoints list them (`Lead`), with their business
// block (`BusinessInfo`) and partner allocations (`PartnerAssignment`), and
// one page of them (`LeadsModel`).
//
// The server names some values in several ways; the readers take the first
// key present. Keys read "as text" take any JSON value in its text form; the
// other keys are strict: a value of another kind fails the row, and with it
// the whole page (nothing, with the reason in `error`).

#include "models/paged_response.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct BusinessInfo {
    qint64 id = 0;
    QString leadStage;
    QString assignedAt;
    std::optional<QString> callRemark;
    bool addressShared = false;
    bool aadharShared = false;
    bool panShared = false;
    bool ogtCompleted = false;
    bool documentationCompleted = false;
    bool noShow = false;
    std::optional<QString> remarks;

    static std::optional<BusinessInfo> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;

    struct Changes {
        std::optional<QString> callRemark;
        std::optional<QString> leadStage;
    };
    BusinessInfo copyWith(const Changes& changes) const;

    bool operator==(const BusinessInfo&) const = default;
};

struct PartnerAssignment {
    qint64 id = 0;
    qint64 partnerId = 0;
    std::optional<QString> businessName;
    std::optional<QString> userName;
    QString status;
    QString leadStage;
    std::optional<QString> remarks;

    static std::optional<PartnerAssignment> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;

    bool operator==(const PartnerAssignment&) const = default;
};

struct Lead {
    qint64 id = 0;
    QString name;
    QString lastName;
    QString email;
    std::optional<QString> corporatePhone;
    std::optional<QString> company;
    std::optional<QString> seniority;
    std::optional<QString> industry;
    std::optional<QString> annualRevenue;
    QString createdOn;
    std::optional<QString> updatedOn;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    qint64 partnersCount = 0;
    QStringList partnerNames;
    QString leadStage;
    std::optional<QString> assignedStatus;
    std::optional<QString> personLinkedinUrl;
    std::optional<QString> facebookUrl;
    std::optional<QString> twitterUrl;
    std::optional<QString> website;
    std::optional<QString> secondaryEmail;
    std::optional<QString> associatedCompany;
    std::optional<QString> associatedContact;
    QList<qint64> associatedContactIds;
    QStringList associatedContactNames;
    QString remark;
    QList<PartnerAssignment> partnerAssignments;
    std::optional<BusinessInfo> businessInfo;
    std::optional<QString> profilePicture;

    static std::optional<Lead> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;

    // An omitted member keeps the current value.
    struct Changes {
        std::optional<BusinessInfo> businessInfo;
        std::optional<QString> leadStage;
        std::optional<QList<PartnerAssignment>> partnerAssignments;
        std::optional<QString> remark;
    };
    Lead copyWith(const Changes& changes) const;

    // `name` and `lastName` joined by a blank, trimmed.
    QString fullName() const;

    bool operator==(const Lead&) const = default;
};

// One page of leads: `totalData`, `count` and a `results` list are required.
struct LeadsModel : PagedResponse<Lead> {
    qint64 totalData = 0;
    std::optional<QString> previous;

    static std::optional<LeadsModel> fromJson(const json::Object& object, QString* error = nullptr);
    // Decodes a page from the body bytes (UTF-8 JSON).
    static std::optional<LeadsModel> fromBytes(QByteArrayView body, QString* error = nullptr);
    json::Object toJson() const;
};

// The leads assigned to a member, as the records list answers them: the
// rows of `results` that read as leads (others are left out) and `count`,
// or the number of rows read when it is missing.
struct AssignedLeadsPage {
    QList<Lead> leads;
    qint64 count = 0;

    // None, with the reason, for a body that is no JSON object.
    static std::optional<AssignedLeadsPage> fromBytes(QByteArrayView body, QString* error = nullptr);
};
