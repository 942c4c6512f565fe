#pragma once

// One automated LinkedIn lead of /ai-sdr/leads/: the person, the scores the
// server computed, the pipeline stage (`sdr_status`) the agent moves it
// through, the times of each outreach step, the provider's raw profile data
// and the lead's AI plan. Read only: the client never sends a lead back.
//
// Reading rules, by key (missing and null are the same):
// - whole integers (`id`, `agent`, the scores, `message_phase`, ...): a JSON
//   integer, or a text of a whole decimal number; anything else is 0, so
//   85.0 and "85.5" read as 0 (json::Reader::wholeInteger);
// - flags `agent_paused`, `latest_comment_posted`: the boolean, or the text
//   "true" in any case (json::Reader::textFlag);
// - loose texts (names, status, source, `created_at`): numbers and booleans
//   read as their text;
// - strict texts, the strict flag `verified`, objects and lists: any other
//   kind fails the whole lead, keys no screen shows included.
// A missing `raw_unipile_data` reads as an empty profile; every `lead_plan`
// item reads as its text.

#include "models/paged_response.h"
#include "utils/json.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct UnipileCompanyModel {
    std::optional<QString> name;
    std::optional<QString> website;
    std::optional<QString> logoUrl;
    qint64 employeeCount = 0;
};

struct UnipileExperienceModel {
    std::optional<QString> title, companyName, location, startDate, endDate;
};

struct UnipileEducationModel {
    std::optional<QString> school, degree, start, end;
};

struct UnipileSkillModel {
    std::optional<QString> name;
    qint64 endorsementCount = 0;
};

struct UnipileDataModel {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> headline;
    std::optional<QString> profileUrl;
    std::optional<QString> industry;
    std::optional<QString> location;
    std::optional<bool> verified;
    std::optional<QString> memberUrn;
    std::optional<QString> publicIdentifier;
    std::optional<QString> publicProfileUrl;
    std::optional<QString> profilePictureUrl;
    std::optional<QString> profilePictureUrlLarge;
    std::optional<qint64> followersCount;
    std::optional<qint64> sharedConnectionsCount;
    std::optional<QString> networkDistance;
    QList<UnipileSkillModel> skills;
    QList<UnipileExperienceModel> experience;
    QList<UnipileEducationModel> education;
    std::optional<UnipileCompanyModel> company;

    // None, with `error`, on a strict-type violation.
    static std::optional<UnipileDataModel> fromJson(const json::Object& object, QString* error = nullptr);
};

// How far the connection invite has got.
enum class LinkedinInviteState { pending, sent, accepted };

struct LinkedinLeadModel {
    qint64 id = 0;
    qint64 agent = 0;
    std::optional<qint64> sourceJob;
    std::optional<QString> sourceType;
    std::optional<QString> personLinkedinUrl;
    std::optional<QString> fullName;
    std::optional<QString> title;
    std::optional<QString> company;
    std::optional<QString> location;
    std::optional<QString> timezone;
    std::optional<QString> latestPost;
    std::optional<QString> latestPostUrl;
    std::optional<QString> latestPostSocialId;
    std::optional<QString> latestComment;
    bool latestCommentPosted = false;
    std::optional<QString> latestCommentPostedAt;
    UnipileDataModel rawUnipileData;
    std::optional<qint64> leadScore;
    std::optional<qint64> icpScore;
    std::optional<qint64> hotLeadScore;
    std::optional<QString> hotLeadReason;
    std::optional<QString> hotLeadSignal;
    std::optional<QString> sdrStatus;
    std::optional<QString> sdrLastActionAt;
    std::optional<QString> pipelineMode;
    bool agentPaused = false;
    std::optional<QString> likeStatus;
    std::optional<QString> commentPostedAt;
    std::optional<QString> likedPostAt;
    std::optional<QString> inviteSentAt;
    std::optional<QString> connectedAt;
    std::optional<QString> messagedAt;
    std::optional<QString> lastReplyAt;
    std::optional<QString> followUpAt;
    qint64 messagePhase = 0;
    std::optional<qint64> crmRecordId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> conversationStatus;
    QStringList leadPlan;

    // None, with `error`, when a strict key holds another kind.
    static std::optional<LinkedinLeadModel> fromJson(const json::Object& object, QString* error = nullptr);
    // The same, the texts that repeat from lead to lead (sources, stages,
    // modes, time zones) taken from `pool` (a list of leads shares one).
    static std::optional<LinkedinLeadModel> fromJson(
        const json::Object& object, json::TextPool* pool, QString* error = nullptr);
    // A lead answer's body (a pause's answer).
    static std::optional<LinkedinLeadModel> fromBytes(const QByteArray& body, QString* error = nullptr);
    // A list page: `count` by the whole-integer rule, `next` and `previous`
    // strict texts, every `results` element an object read as a lead.
    static std::optional<PagedResponse<LinkedinLeadModel>> pageFromBytes(
        const QByteArray& body, QString* error = nullptr);

    // accepted with `connected_at`, else sent with `invite_sent_at`, else pending.
    LinkedinInviteState inviteState() const;
};

// The texts of the source vocabulary: the filters' and chips' label, and
// the table cell's ("inbound" for `manual_inbound`); other values as they
// are, "—" for an empty one in the cell.
QString linkedinSourceLabel(const QString& source);
QString linkedinSourceCellLabel(const std::optional<QString>& source);
// The applied-filter chip's label of a status filter value.
QString linkedinStatusChipLabel(const QString& status);
// "1st", "2nd", "3rd" of the provider's network distance; empty for any other.
QString linkedinDegreeLabel(const std::optional<QString>& networkDistance);

// A stage group of the status configuration: label and colour.
struct LeadStatusConfig {
    QString label;
    QColor color;
};
// By the status trimmed and lower-cased; an unknown one is humanised in
// grey, a blank one an empty label in grey.
LeadStatusConfig linkedinStatusConfig(const std::optional<QString>& status);
// "Chat" for any status with "invite", "Journey" for the conversation
// stages, else empty.
QString linkedinChatLabel(const LinkedinLeadModel& lead);
// "Follow up : <date>" or "Last contacted : <relative time>", else empty.
QString linkedinPriorityLabel(const LinkedinLeadModel& lead, const QDateTime& now = {});
