#pragma once

// One LinkedIn agent of /ai-sdr/agents/: a connected LinkedIn account and
// the automation the server runs for it, with the brain's data it carries.
//
// Read by its own lenient rules, not the reader's: an integer written as
// text is read ("25"), one with a decimal point is 0 (25.0); a flag is the
// boolean, the text "true" in any case or the integer 1; text lists are
// trimmed, without empty or repeated entries. A key missing from the object
// reads as its rule's empty value, not the constructor default. Only an
// `autopilot_search_config` that is neither null nor an object fails the
// whole record.

#include "utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

enum class LinkedinMessagingMode { noMessages, openingOnly, fullChitchat };

namespace LinkedinMessagingModeX {
// Trimmed and lower-cased; anything unknown (the empty text too) is openingOnly.
LinkedinMessagingMode fromApi(const QString& text);
} // namespace LinkedinMessagingModeX

struct AutopilotSearchConfig {
    QString name;
    QString company;
    QString industry;
    QString keywords;
    QString location;
    QString jobTitle;
    qint64 maxResults = 0;
    QString sourceType;
    bool autoPipeline = false;
    QString networkDistance;
    QString unipileAccountId;

    static AutopilotSearchConfig fromJson(const json::Object* object);
    json::Object toJson() const;
    bool operator==(const AutopilotSearchConfig&) const = default;
};

struct LinkedinAccountChanges;

struct LinkedinAccountModel {
    qint64 id = 0;
    qint64 businessRecord = 0;
    QString businessName;
    std::optional<qint64> partner;
    QString partnerName;
    QString agentName;
    QString unipileAccountId;
    QString linkedinUsername;
    QString linkedinProviderId;
    QString agentAvatarUrl;
    QString commentTone;
    QStringList icpTitles;
    QStringList icpIndustries;
    QStringList allowedLanguages;
    QStringList monitoredPages;
    qint64 dailyInviteLimit = 0;
    qint64 dailyCommentLimit = 0;
    qint64 dailyMessageLimit = 0;
    qint64 dailyLeadCap = 0;
    qint64 commentMaxPostAgeDays = 7;
    qint64 inviteWithdrawAfterDays = 14;
    bool autoGenerateEnabled = false;
    bool autoInviteEnabled = false;
    bool autoCommentEnabled = false;
    bool autoReplyEnabled = false;
    bool sendInviteWithNote = false;
    bool likeBeforeInvite = false;
    bool handleNewInvitations = false;
    bool handleNonLeadMessages = false;
    bool autoCleanupStaleInvites = false;
    bool sleepTimeEnabled = false;
    qint64 sleepStartHour = 0;
    qint64 sleepEndHour = 0;
    QString sleepTimezone;
    bool isActive = false;
    // `is_active` came as a flag (true or false, 1 or 0, or their texts):
    // without it the agent is neither counted active nor paused.
    bool activeKnown = false;
    QString companyName;
    QString productDescription;
    QString meetingLink;
    QString valueProposition;
    QString targetAudience;
    QString companyWebsite;
    QString openingMode = QStringLiteral("ai");
    QString openingTemplateText;
    QString messagingMode;
    QString personaText;
    QString customDirections;
    QString agentPurpose;
    QStringList stopKeywords;
    // `stop_after_keywords` came as something other than a list (or null),
    // or as a list with an element that is no text: the keywords are
    // unknown, not none, and are neither shown nor sent.
    bool stopKeywordsUnreadable = false;
    QStringList inclusionKeywords;
    QStringList exclusionKeywords;
    json::Object knowledgeBase;
    json::Array icps; // objects only
    json::Object stagePrompts;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<AutopilotSearchConfig> autopilotSearchConfig;
    json::Object autoPostingConfig;
    json::Array conversionEvents; // objects only
    json::Array webLinks; // objects only
    json::Object leadCounts;
    bool dailyEmailReportEnabled = false;
    QStringList dailyEmailReportRecipients;
    QString dailyEmailReportFrequency = QStringLiteral("daily");
    QString dailyEmailReportLastSentAt;

    // None, with `error`, when `autopilot_search_config` is of another kind.
    static std::optional<LinkedinAccountModel> fromJson(const json::Object& object, QString* error = nullptr);
    // The 57 keys the server takes back, in its order.
    json::Object toJson() const;
    LinkedinAccountModel copyWith(const LinkedinAccountChanges& changes) const;

    bool isConnected() const { return !unipileAccountId.isEmpty(); }
    qint64 getLeadCount(const QString& status) const;
    LinkedinMessagingMode messagingModeEnum() const { return LinkedinMessagingModeX::fromApi(messagingMode); }
};

// The fields `copyWith` may change; a field left empty keeps its value.
struct LinkedinAccountChanges {
    std::optional<QStringList> allowedLanguages;
    std::optional<bool> autoCleanupStaleInvites;
    std::optional<bool> autoCommentEnabled;
    std::optional<bool> autoReplyEnabled;
    std::optional<QString> commentTone;
    std::optional<QString> companyName;
    std::optional<qint64> dailyCommentLimit;
    std::optional<qint64> dailyInviteLimit;
    std::optional<qint64> dailyLeadCap;
    std::optional<qint64> dailyMessageLimit;
    std::optional<bool> handleNewInvitations;
    std::optional<bool> handleNonLeadMessages;
    std::optional<QStringList> icpIndustries;
    std::optional<QStringList> icpTitles;
    std::optional<json::Array> icps;
    std::optional<bool> isActive;
    std::optional<json::Object> knowledgeBase;
    std::optional<bool> likeBeforeInvite;
    std::optional<QString> meetingLink;
    std::optional<QString> openingMode;
    std::optional<QString> openingTemplateText;
    std::optional<QString> productDescription;
    std::optional<bool> sendInviteWithNote;
    std::optional<qint64> sleepEndHour;
    std::optional<qint64> sleepStartHour;
    std::optional<bool> sleepTimeEnabled;
    std::optional<QStringList> stopKeywords;
    std::optional<QString> valueProposition;
    std::optional<json::Array> webLinks;
};

// The reading rules, shared with the screens that read agent values.
namespace linkedin_rules {
qint64 toInt(const json::Value* v);
QString toText(const json::Value* v);
bool toBool(const json::Value* v);
QStringList toUniqueStringList(const json::Value* v);
json::Array toObjectList(const json::Value* v);
json::Object toMap(const json::Value* v);
std::optional<QDateTime> toDate(const json::Value* v);
} // namespace linkedin_rules
