#pragma once

// The full record of one lead (GET /records/<id>/). Every text field takes
// any JSON value in its text form; `id`, the flags and the nested objects and
// lists are strict, so a value of another kind fails the record.

#include "models/lead/lead_model.h"
#include "utils/json.h"

#include <QString>

#include <optional>

struct LeadDetails {
    qint64 id = 0;
    QString name;
    std::optional<QString> lastName;
    QString email;
    std::optional<QString> emailStatus;
    QString secondaryEmail, tertiaryEmail, title, seniority, department, mobilePhone, corporatePhone;
    QString country, state, city, company, industry, employees, companyPhone, companyCountry, companyState;
    QString companyCity, companyAddress, personLinkedinUrl, companyLinkedinUrl, facebookUrl, twitterUrl, website;
    QString technologies, stage, lists, keywords, seoDescription, annualRevenue, totalFunding, latestFunding;
    QString latestFundingAmount, retailLocations, createdOn, updatedAt;
    std::optional<bool> deleted;
    QString deletedOn;
    json::Array partnerAssignments; // as the server sent them
    std::optional<qint64> partnersCount;
    QString source;
    std::optional<bool> verified;
    std::optional<bool> isPremium;
    std::optional<bool> openToWork;
    std::optional<json::Object> associatedCompanyInfo;
    std::optional<json::Object> associatedContactInfo;
    std::optional<BusinessInfo> businessInfo;

    static std::optional<LeadDetails> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;

    bool operator==(const LeadDetails&) const = default;
};
