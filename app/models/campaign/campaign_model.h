#pragma once

// Campaigns as the server sends them: one campaign, a page of campaigns, the
// recipients of one campaign and its recipients summary.
//
// Scalars are read tolerantly and never fail a record: texts in their text
// form (5 reads as "5"); whole numbers as integers, or as text parsed in base
// 10 ("12" is 12, while 7.0 is no integer and reads as the default). A nested
// object or list of another kind fails the whole record, and the page
// holding it.

#include "utils/json.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct MessageTemplateInfo {
    qint64 id = 0;
    QString templateName;
    QString templateType;
    QString templateStatus;
    std::optional<QString> templateSubject;
    std::optional<QString> templateBody;
    std::optional<QString> createdOn;

    static std::optional<MessageTemplateInfo> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const MessageTemplateInfo&) const = default;
};

struct RecipientStats {
    qint64 pending = 0;
    qint64 scheduled = 0;
    qint64 delivered = 0;
    qint64 failed = 0;

    static std::optional<RecipientStats> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const RecipientStats&) const = default;
};

struct Campaign {
    qint64 id = 0;
    QString campaignName;
    QString campaignType; // "BULK_EMAIL" or "BULK_WHATSAPP"
    QString campaignStatus; // as the server words it
    QString sourceModelName;
    std::optional<QString> listName;
    std::optional<QString> startDatetime;
    std::optional<QString> startDatetimeGmt;
    std::optional<qint64> timeSpanStartRange;
    std::optional<qint64> timeSpanEndRange;
    std::optional<QString> timeSpanType; // "SECONDS", "MINUTES" or "HOURS"
    std::optional<qint64> executionCount;
    std::optional<QString> lastExecutedAt;
    std::optional<qint64> totalRecipients;
    std::optional<MessageTemplateInfo> messageTemplateInfo;
    std::optional<RecipientStats> recipientStats;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    // Sent by the detail and kept so that an edit starts from them; absent
    // when the server leaves them out.
    std::optional<QString> description;
    std::optional<QString> endDatetime;

    bool isWhatsapp() const { return campaignType.contains(QLatin1String("WHATSAPP")); }

    static std::optional<Campaign> fromJson(const json::Object& o, QString* error = nullptr);
    static std::optional<Campaign> fromBytes(QByteArrayView body, QString* error = nullptr);
    // The eighteen keys of the list rows in their order (absent ones as
    // null), then `description` and `end_datetime` when present.
    json::Object toJson() const;
    bool operator==(const Campaign&) const = default;
};

struct CampaignModel {
    qint64 count = 0;
    std::optional<QString> next;
    QList<Campaign> results;

    bool hasNext() const { return next && !next->isEmpty(); }

    static std::optional<CampaignModel> fromJson(const json::Object& o, QString* error = nullptr);
    static std::optional<CampaignModel> fromBytes(QByteArrayView body, QString* error = nullptr);
};

struct CampaignRecipient {
    qint64 id = 0;
    QString modelName;
    QString recipientName;
    std::optional<QString> messageStatus;
    std::optional<QString> scheduledTime;
    std::optional<QString> sentAt;
    std::optional<QString> recipientEmail;
    std::optional<QString> recipientPhone;

    static std::optional<CampaignRecipient> fromJson(const json::Object& o, QString* error = nullptr);
    bool operator==(const CampaignRecipient&) const = default;
};

struct CampaignRecipientsResponse {
    std::optional<QString> next;
    QList<CampaignRecipient> results;

    bool hasNext() const { return next && !next->isEmpty(); }

    static std::optional<CampaignRecipientsResponse> fromJson(const json::Object& o, QString* error = nullptr);
    static std::optional<CampaignRecipientsResponse> fromBytes(QByteArrayView body, QString* error = nullptr);
};

struct SummaryRecipientStats {
    qint64 total = 0;
    qint64 pending = 0;
    qint64 delivered = 0;
    qint64 failed = 0;
    bool operator==(const SummaryRecipientStats&) const = default;
};

struct CampaignSummary {
    QString campaignStatus;
    SummaryRecipientStats recipientStats;

    static std::optional<CampaignSummary> fromJson(const json::Object& o, QString* error = nullptr);
    static std::optional<CampaignSummary> fromBytes(QByteArrayView body, QString* error = nullptr);
};

namespace campaign_json {

// The readers' rules, for other campaign code that reads the same way.
std::optional<QString> text(const json::Value* v);
std::optional<qint64> whole(const json::Value* v);

} // namespace campaign_json
