#pragma once

// The connection states of the user's Gmail, WhatsApp Business and Meta Ads
// accounts, read from the integration endpoints. Plain values; none is sent
// back. Texts are trimmed. A key that must be text but holds another kind
// (a number, a list) reads as none, and the rest of the state stays (a
// connected account is not shown as disconnected for an odd address). A
// connection time is none when it is missing, not text, empty
// or not an ISO-8601 date-time (one without a zone is local time).

#include "utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

struct GmailStatus {
    bool connected = false;
    std::optional<QString> email;
    std::optional<QDateTime> connectedAt;
    QStringList aliases;

    // The body of /gmail/status/ itself.
    static std::optional<GmailStatus> fromJson(const json::Object& object);
    bool operator==(const GmailStatus&) const = default;
};

struct WhatsappStatus {
    bool connected = false;
    std::optional<QString> businessName;
    std::optional<QString> phoneNumber;
    std::optional<QDateTime> connectedAt;

    // The body of /whatsapp/status/ itself; a body that is not an object
    // reads as the empty one (not connected).
    static std::optional<WhatsappStatus> fromJson(const json::Value& body);
    bool operator==(const WhatsappStatus&) const = default;
};

struct MetaAdsStatus {
    bool isConnected = false;
    std::optional<QString> adAccountId;
    std::optional<QString> currency;
    std::optional<QString> pageId;
    std::optional<QString> appId;
    std::optional<QString> metaBusinessId;
    std::optional<QDateTime> connectedAt;

    // The object under "data" of /meta-ads/status/.
    static std::optional<MetaAdsStatus> fromJson(const json::Object& data);
    bool operator==(const MetaAdsStatus&) const = default;
};

struct MetaAdsAccount {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<qint64> accountStatus;
    std::optional<QString> currency;
    std::optional<QString> timezoneName;
    std::optional<QString> balance;
    std::optional<QString> amountSpent;

    // The object under "data" of /meta-ads/account/.
    static std::optional<MetaAdsAccount> fromJson(const json::Object& data);
    bool operator==(const MetaAdsAccount&) const = default;
};
