#pragma once

// One company's full record as the company detail endpoints return it
// (`/companies/<id>/`, `/mastercompanies/<id>/`), with its contacts and
// deals. Unlike the list row this reader is tolerant: only the typed keys
// (ids, the plain texts, the users, `deleted`, `partners`) fail it; most other
// values are kept in their text form or as they came, and dates that cannot
// be read are none.

#include "models/contact/contact_details.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct AssociatedContact {
    qint64 id = 0;
    QString name;
    std::optional<QString> title;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> departments;

    // A map with text keys through `fromJson`; an integer, or a text read as
    // a whole number, is the id of a contact with an empty name; anything
    // else id 0 and an empty name.
    static AssociatedContact fromAny(const json::Value& value);
    // Each field from its own key first, then its other keys, then the nested
    // `contact_data` map, first non-null wins.
    static AssociatedContact fromJson(const json::Object& object);
    json::Object toJson() const;
    bool operator==(const AssociatedContact&) const = default;
};

struct CompanyDetailsModel {
    qint64 id = 0;
    QList<AssociatedContact> associatedContacts;
    bool deleted = false;
    std::optional<QDateTime> createdOn;
    std::optional<QDateTime> deletedOn;
    std::optional<QDateTime> updatedAt;
    QString contactPerson;
    QString companyName;
    QString technologies;
    QString corporatePhone;
    QString employees;
    QString industry;
    QString website;
    std::optional<QString> companyLinkedinUrl;
    std::optional<QString> companyAddress;
    std::optional<QString> companyCity;
    std::optional<QString> companyState;
    QString companyCountry;
    QString companyPhone;
    std::optional<QString> companyZip;
    // As they came; null when missing.
    json::Value socialData;
    json::Value extraData;
    json::Value emails;
    json::Value telephones;
    json::Value tranco;
    json::Value majestic;
    json::Value umbrella;
    json::Value social;
    json::Value seoDescription;
    QString annualRevenue;
    // As they came; the empty text when missing or null.
    json::Value totalFunding = json::Value("");
    json::Value latestFunding = json::Value("");
    json::Value latestFundingAmount = json::Value("");
    json::Value lastRaisedAt = json::Value("");
    json::Value numberOfRetailLocations = json::Value("");
    QString source;
    std::optional<UserInfo> createdBy;
    std::optional<UserInfo> updatedBy;
    json::Value business = json::Value(""); // an id or a map, as the server sends it
    json::Array partners;
    QList<AssociatedDeal> associatedDeals;

    static std::optional<CompanyDetailsModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<CompanyDetailsModel> fromBytes(QByteArrayView body, QString* error = nullptr);
    // The 41 keys in the table's order.
    json::Object toJson() const;
    bool operator==(const CompanyDetailsModel&) const = default;
};
