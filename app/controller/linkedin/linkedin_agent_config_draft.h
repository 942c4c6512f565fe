#pragma once

#include <algorithm>

// The working copy of the desktop configuration dialog: thirty values taken
// from one agent when it opens, the test for unsaved changes (lists by
// order) and the body of the save.
//
// What the user did not touch goes back as stored: a number shown clamped
// or replaced (a cap of 250 shown as 100, a sleep hour 0 shown as 22, a
// limit 0 shown as 1) is sent as the record holds it. Keyword lists and
// monitored pages open with the stored ones; a list or text the user
// emptied is sent empty, one left empty from the start is left out.

#include "models/linkedin/linkedin_agent_model.h"
#include "service/linkedin_service.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariantMap>

class LinkedinAgentConfigDraft {
public:
    explicit LinkedinAgentConfigDraft(const LinkedinAccountModel& agent);

    enum class List {
        icpTitles,
        icpIndustries,
        monitoredPages,
        conversionEvents,
        stopKeywords,
        inclusionKeywords,
        exclusionKeywords,
        allowedLanguages,
        reportRecipients
    };
    static constexpr int kMaxRecipients = 10;

    const LinkedinAccountModel& agent() const { return m_agent; }

    double dailyLeads = 50;
    // The daily-leads slider runs from 1 to 100, or to a stored cap above that.
    int dailyLeadsCeiling() const { return std::max(100, int(std::min<qint64>(m_agent.dailyLeadCap, 1000000))); }
    LinkedinMessagingMode messagingMode = LinkedinMessagingMode::openingOnly;
    bool autoGenerateLeads = false;
    bool autoCommentOnPosts = false;
    bool autoInviteLeads = false;
    bool sendInviteWithNote = false;
    bool likePostBeforeInvite = false;
    bool handleNewInvitations = false;
    bool handleNonLeadMessages = false;
    bool autoCleanupStaleInvites = false;
    int commentMaxPostAgeDays = 7;
    int inviteWithdrawAfterDays = 14;
    QString meetingLink;
    QString customDirections;
    bool sleepEnabled = false;
    int sleepFromHour = 22;
    int wakeAtHour = 7;
    QString sleepTimezone;
    QString commentTone;
    bool sendDailyReport = false;
    QString reportFrequency;

    const QStringList& list(List which) const;
    // False when the text is empty, already there (exact case) or, for
    // recipients, when ten are there.
    bool add(List which, const QString& text);
    void remove(List which, const QString& text);

    QVariantMap snapshot() const;
    bool isDirty() const { return snapshot() != m_initial; }

    // The PATCH body: the nineteen fixed keys in order, then the others.
    json::Object body() const;

    // "Professional" for empty; else first letter up, the rest down.
    static QString normaliseTone(const QString& tone);

private:
    QStringList& listRef(List which);

    LinkedinAccountModel m_agent;
    QStringList m_lists[9];
    QVariantMap m_initial;
};

namespace linkedin_config {
// The PATCH of an agent's configuration, judged as every agent save is
// (LinkedinService::patchAgent); when refused or
// unanswered `failure` is the server's text `detail` or "Failed to save
// configuration".
QCoro::Task<EndpointReply> send(qint64 agentId, json::Object body, QString* failure);
// The save: true when accepted; otherwise `failure` as `send` says.
QCoro::Task<bool> save(qint64 agentId, json::Object body, QString* failure);
} // namespace linkedin_config
