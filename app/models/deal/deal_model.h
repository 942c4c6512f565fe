#pragma once

// The deal records: a page of deals (`DealResponse`) of rows (`DealModel`),
// one deal (`DealDetailModel`), a deal's activity (`DealLogsResponse`) and
// the dashboard's funnel (`DealPipelineModel`), with the blocks rows and
// details share.
//
// Read strictly: a present value of another kind than the record's (a
// decimal or a text where a whole number belongs, a text that is a number)
// fails the record and with it the whole answer. Missing and null keys take
// the defaults; rows and details differ in some of them, as noted.

#include "models/contact/contact_logs_response.h" // PerformedBy
#include "models/paged_response.h"
#include "utils/json.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct PartnerData {
    qint64 id = 0;
    QString businessName;
    QString userName; // `user_name`, else `user.name`
    std::optional<QString> email; // `user.email`; details only

    bool operator==(const PartnerData&) const = default;
};

struct DealContactData {
    qint64 id = 0;
    QString name;
    QString lastName; // details only
    QString businessName; // details only
    std::optional<QString> email; // details only

    bool operator==(const DealContactData&) const = default;
};

struct DealLeadData {
    qint64 id = 0;
    QString name; // details only
    std::optional<QString> lastName;
    std::optional<QString> email; // a row: "" when missing; a detail: absent
    std::optional<QString> company;
    std::optional<QString> country;

    bool operator==(const DealLeadData&) const = default;
};

struct DealCompanyData {
    qint64 id = 0;
    QString companyName; // details only
    std::optional<QString> companyEmail; // a row: "" when missing; a detail: absent
    std::optional<QString> companyPhone;
    std::optional<QString> website;

    bool operator==(const DealCompanyData&) const = default;
};

struct BusinessRecordData {
    qint64 id = 0;
    QString businessName;
    std::optional<QString> status;
    std::optional<QString> name; // `user.name`
    std::optional<QString> email; // `user.email`
    std::optional<QString> contact; // `user.contact`
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> zipCode; // any value, in its text form
    std::optional<QString> websiteUrl;
    std::optional<QString> linkedinUrl;
    std::optional<QString> facebookUrl;
    std::optional<QString> xTwitterUrl;

    bool operator==(const BusinessRecordData&) const = default;
};

// What a row and a detail both hold, read alike.
struct DealTerms {
    qint64 id = 0;
    QString dealName;
    std::optional<PartnerData> partnersData;
    std::optional<DealContactData> contactData;
    std::optional<DealLeadData> leadData;
    std::optional<DealCompanyData> companyData;
    QString pipeline;
    QString priority;
    QString referralSource;
    QString type;
    QString dealStage;
    std::optional<qint64> dealAmount;

    bool operator==(const DealTerms&) const = default;
};

struct DealModel : DealTerms {
    QString closedDate;
    std::optional<QString> businessRecordStatus;
    QString createdOn;

    static std::optional<DealModel> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const DealModel&) const = default;
};

struct DealResponse : PagedResponse<DealModel> {
    static std::optional<DealResponse> fromJson(const json::Object& object, QString* error = nullptr);
    // Decodes a page from the body bytes (UTF-8 JSON).
    static std::optional<DealResponse> fromBytes(QByteArrayView body, QString* error = nullptr);
};

struct DealDetailModel : DealTerms {
    std::optional<BusinessRecordData> businessRecordData;
    std::optional<QString> closedDate;
    std::optional<QString> dealDescription;
    std::optional<QString> dealNote;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;

    static std::optional<DealDetailModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<DealDetailModel> fromBytes(QByteArrayView body, QString* error = nullptr);
    bool operator==(const DealDetailModel&) const = default;
};

struct DealLog {
    QString action;
    QString timestamp;
    std::optional<json::Object> extraInfo;
    PerformedBy performedBy;
    QString dealName;

    static std::optional<DealLog> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const DealLog&) const = default;
};

struct DealLogsResponse {
    QList<DealLog> logs;

    static std::optional<DealLogsResponse> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<DealLogsResponse> fromBytes(QByteArrayView body, QString* error = nullptr);
    bool operator==(const DealLogsResponse&) const = default;
};

struct PipelineFunnel {
    QString stageGroup;
    qint64 count = 0; // -1: the answer held no count
    double percentage = 0; // NaN: the answer held none

    bool operator==(const PipelineFunnel&) const = default;
};

struct DealPipelineModel {
    QList<PipelineFunnel> funnel; // `data.funnel`
    qint64 unreadable = 0; // the steps left out: no object, or without a stage

    static std::optional<DealPipelineModel> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const DealPipelineModel&) const = default;
};
