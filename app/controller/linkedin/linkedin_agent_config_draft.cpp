/*
 * Keeps an editable copy of one agent's configuration and builds the request that saves it. The
 * constructor fills the fields, with defaults for missing values, and then stores a snapshot of
 * them. isDirty compares a new snapshot with that first one, and body uses the first one to tell
 * untouched numbers and emptied lists from real edits. The finished body goes to
 * linkedin_config::send or save, which patch the agent and report a failure text.
 */
#include "controller/linkedin/linkedin_agent_config_draft.h"

namespace linkedin_draft {

// Reads one text from each object: the value under `first`, or the one under `second` when the
// first is missing or null. A first key that is present but yields an empty text still wins, and
// the entry is dropped. With neither key there, toText receives a null pointer and has to cope
// with it.
QStringList textsOf(const json::Array& objects, const char* first, const char* second)
{
    QStringList out;
    for (const json::Value& v : objects) {
        if (!v.is_object())
            continue;
        const json::Object& o = v.get_object();
        const json::Value* a = o.if_contains(first);
        const json::Value* b = o.if_contains(second);
        QString text = linkedin_rules::toText(a && !a->is_null() ? a : b);
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

const char* modeText(LinkedinMessagingMode mode)
{
    switch (mode) {
    case LinkedinMessagingMode::noMessages:
        return "none";
    case LinkedinMessagingMode::fullChitchat:
        return "full";
    case LinkedinMessagingMode::openingOnly:
        // Leaves the switch for the shared return at the end, which also gives a value outside the
        // enumeration a valid text.
        break;
    }
    return "opening_only";
}

} // namespace linkedin_draft

// m_agent must be set first, because dailyLeadsCeiling reads the stored cap from it. A cap of 0
// opens as 50; a cap of 250 raises the ceiling to 250 and stays 250.
LinkedinAgentConfigDraft::LinkedinAgentConfigDraft(const LinkedinAccountModel& a)
    : m_agent(a)
{
    // A stored cap above the slider's usual end is shown and kept as it is.
    dailyLeads = std::clamp(double(a.dailyLeadCap > 0 ? a.dailyLeadCap : 50), 1.0, double(dailyLeadsCeiling()));
    // A stored mode wins. Only a record without one falls back to the auto-reply flag, which tells
    // two modes apart and cannot express noMessages.
    messagingMode = !a.messagingMode.isEmpty() ? a.messagingModeEnum()
        : a.autoReplyEnabled                   ? LinkedinMessagingMode::fullChitchat
                                               : LinkedinMessagingMode::openingOnly;
    autoGenerateLeads = a.autoGenerateEnabled;
    autoCommentOnPosts = a.autoCommentEnabled;
    autoInviteLeads = a.autoInviteEnabled;
    sendInviteWithNote = a.sendInviteWithNote;
    likePostBeforeInvite = a.likeBeforeInvite;
    handleNewInvitations = a.handleNewInvitations;
    handleNonLeadMessages = a.handleNonLeadMessages;
    autoCleanupStaleInvites = a.autoCleanupStaleInvites;
    // Zero or a negative number counts as not set and shows the default; body puts the stored
    // number back if the shown one is not changed.
    commentMaxPostAgeDays = int(a.commentMaxPostAgeDays > 0 ? a.commentMaxPostAgeDays : 7);
    inviteWithdrawAfterDays = int(a.inviteWithdrawAfterDays > 0 ? a.inviteWithdrawAfterDays : 14);
    listRef(List::icpTitles) = a.icpTitles;
    listRef(List::icpIndustries) = a.icpIndustries;
    // The web links stand in only when no monitored pages are stored.
    listRef(List::monitoredPages)
        = !a.monitoredPages.isEmpty() ? a.monitoredPages : linkedin_draft::textsOf(a.webLinks, "url", "link");
    meetingLink = a.meetingLink;
    customDirections = a.customDirections;
    listRef(List::conversionEvents) = linkedin_draft::textsOf(a.conversionEvents, "keyword", "label");
    listRef(List::stopKeywords) = a.stopKeywords;
    listRef(List::inclusionKeywords) = a.inclusionKeywords;
    listRef(List::exclusionKeywords) = a.exclusionKeywords;
    sleepEnabled = a.sleepTimeEnabled;
    // An hour of 0 is treated as not set here and shown as 22, or as 7 for the waking hour below.
    sleepFromHour = int(a.sleepStartHour == 0 ? 22 : a.sleepStartHour);
    wakeAtHour = int(a.sleepEndHour == 0 ? 7 : a.sleepEndHour);
    sleepTimezone = a.sleepTimezone.isEmpty() ? QStringLiteral("Asia/Calcutta (detected)") : a.sleepTimezone;
    commentTone = normaliseTone(a.commentTone);
    listRef(List::allowedLanguages) = a.allowedLanguages.isEmpty() ? QStringList { "English" } : a.allowedLanguages;
    sendDailyReport = a.dailyEmailReportEnabled;
    listRef(List::reportRecipients) = a.dailyEmailReportRecipients;
    reportFrequency = a.dailyEmailReportFrequency.isEmpty() ? QStringLiteral("daily") : a.dailyEmailReportFrequency;
    // Must stay the last step: a field filled after it would make a freshly opened draft look
    // changed.
    m_initial = snapshot();
}

// The enumerator's number is the index, so a new List value also needs a larger m_lists and a
// higher loop limit in snapshot.
QStringList& LinkedinAgentConfigDraft::listRef(List which)
{
    return m_lists[int(which)];
}

const QStringList& LinkedinAgentConfigDraft::list(List which) const
{
    return m_lists[int(which)];
}

// Only additions are checked. Lists taken from the agent are copied as they are, so they can hold
// repeats or more recipients than the limit.
bool LinkedinAgentConfigDraft::add(List which, const QString& text)
{
    QStringList& l = listRef(which);
    if (text.isEmpty() || l.contains(text))
        return false;
    // Ten recipients are the most that can be there after an addition; the eleventh is refused.
    if (which == List::reportRecipients && l.size() >= kMaxRecipients)
        return false;
    QStringList next = l;
    next.append(text);
    l = next;
    return true;
}

// Takes out each entry equal to the text, with exact case; a text that is not there changes
// nothing.
void LinkedinAgentConfigDraft::remove(List which, const QString& text)
{
    QStringList next = listRef(which);
    next.removeAll(text);
    listRef(which) = next;
}

// body looks these names up in the first snapshot. A name spelled differently in the two places
// would quietly read as 0 or empty there, and an unlisted field would escape isDirty.
QVariantMap LinkedinAgentConfigDraft::snapshot() const
{
    QVariantMap s;
    s[QStringLiteral("dailyLeads")] = dailyLeads;
    s[QStringLiteral("messagingMode")] = int(messagingMode);
    s[QStringLiteral("autoGenerateLeads")] = autoGenerateLeads;
    s[QStringLiteral("autoCommentOnPosts")] = autoCommentOnPosts;
    s[QStringLiteral("autoInviteLeads")] = autoInviteLeads;
    s[QStringLiteral("sendInviteWithNote")] = sendInviteWithNote;
    s[QStringLiteral("likePostBeforeInvite")] = likePostBeforeInvite;
    s[QStringLiteral("handleNewInvitations")] = handleNewInvitations;
    s[QStringLiteral("handleNonLeadMessages")] = handleNonLeadMessages;
    s[QStringLiteral("autoCleanupStaleInvites")] = autoCleanupStaleInvites;
    s[QStringLiteral("commentMaxPostAgeDays")] = commentMaxPostAgeDays;
    s[QStringLiteral("inviteWithdrawAfterDays")] = inviteWithdrawAfterDays;
    s[QStringLiteral("meetingLink")] = meetingLink;
    s[QStringLiteral("customDirections")] = customDirections;
    s[QStringLiteral("sleepEnabled")] = sleepEnabled;
    s[QStringLiteral("sleepFromHour")] = sleepFromHour;
    s[QStringLiteral("wakeAtHour")] = wakeAtHour;
    s[QStringLiteral("sleepTimezone")] = sleepTimezone;
    s[QStringLiteral("commentTone")] = commentTone;
    s[QStringLiteral("sendDailyReport")] = sendDailyReport;
    s[QStringLiteral("reportFrequency")] = reportFrequency;
    // The lists are named by their number, from "list0" for icpTitles to "list8" for
    // reportRecipients; body forms the same names from the enumerator.
    for (int i = 0; i < 9; ++i)
        s[QStringLiteral("list%1").arg(i)] = m_lists[i];
    return s;
}

json::Object LinkedinAgentConfigDraft::body() const
{
    const LinkedinAccountModel& a = m_agent;
    // Gives the value a field had when the draft opened, not its present one.
    const auto was = [&](const char* key) { return m_initial.value(QString::fromLatin1(key)); };
    // A number shown as it opened goes back as stored.
    const auto number
        = [&](const char* key, qint64 shown, qint64 stored) { return was(key).toLongLong() == shown ? stored : shown; };
    // With a stored cap of 0 the draft opens at 50: left at 50 it sends 0, moved to 60 it sends
    // 60. The auto-reply flag and the messaging mode both come from messagingMode, so they cannot
    // contradict each other.
    json::Object o { { "daily_lead_cap", number("dailyLeads", qint64(dailyLeads), a.dailyLeadCap) },
        { "auto_generate_enabled", autoGenerateLeads }, { "auto_comment_enabled", autoCommentOnPosts },
        { "auto_invite_enabled", autoInviteLeads },
        { "auto_reply_enabled", messagingMode == LinkedinMessagingMode::fullChitchat },
        { "messaging_mode", linkedin_draft::modeText(messagingMode) }, { "send_invite_with_note", sendInviteWithNote },
        { "like_before_invite", likePostBeforeInvite }, { "handle_new_invitations", handleNewInvitations },
        { "handle_non_lead_messages", handleNonLeadMessages },
        { "auto_cleanup_stale_invites", autoCleanupStaleInvites },
        { "comment_max_post_age_days",
            number("commentMaxPostAgeDays", commentMaxPostAgeDays, a.commentMaxPostAgeDays) } };
    o["invite_withdraw_after_days"]
        = number("inviteWithdrawAfterDays", inviteWithdrawAfterDays, a.inviteWithdrawAfterDays);
    o["sleep_time_enabled"] = sleepEnabled;
    o["sleep_start_hour"] = number("sleepFromHour", sleepFromHour, a.sleepStartHour);
    o["sleep_end_hour"] = number("wakeAtHour", wakeAtHour, a.sleepEndHour);
    o["daily_email_report_enabled"] = sendDailyReport;
    o["daily_email_report_recipients"] = json::fromStringList(list(List::reportRecipients));
    o["daily_email_report_frequency"] = json::toJsonString(reportFrequency);

    // The others when they hold something, or when the user emptied them.
    const auto changed = [&](List which) { return was(qPrintable(QStringLiteral("list%1").arg(int(which)))); };
    // `changed` returns the opening list rather than a yes or no, hence the comparison. Opened
    // with one title and now empty, the two differ and an empty array is sent; empty both times,
    // the key is left out. A list that holds something is sent even if nobody edited it.
    const auto putList = [&](const char* key, List which) {
        const QStringList& now = list(which);
        if (!now.isEmpty() || changed(which).toStringList() != now)
            o[key] = json::fromStringList(now);
    };
    putList("icp_titles", List::icpTitles);
    putList("icp_industries", List::icpIndustries);
    putList("allowed_languages", List::allowedLanguages);
    // The tone is shown with a capital but sent in lower case, so "Funny" goes out as "funny".
    if (!commentTone.isEmpty())
        o["comment_tone"] = json::toJsonString(commentTone.toLower());
    // Both sides are trimmed before they are compared, so typing only blanks into an empty field
    // sends nothing, while clearing a stored text sends an empty one.
    const auto putText = [&](const char* key, const char* name, const QString& text) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty() || was(name).toString().trimmed() != trimmed)
            o[key] = json::toJsonString(trimmed);
    };
    putText("meeting_link", "meetingLink", meetingLink);
    putText("custom_directions", "customDirections", customDirections);
    putList("monitored_pages", List::monitoredPages);
    // Conversion events are objects: a stored one is sent as it was, a new one as {"keyword": text}.
    {
        const QStringList& now = list(List::conversionEvents);
        if (!now.isEmpty() || changed(List::conversionEvents).toStringList() != now) {
            json::Array events;
            for (const QString& text : now) {
                json::Value kept;
                // The stored object is found by reading its text exactly as the constructor did,
                // through textsOf with the same two keys. Other keys must not be used here, or a
                // stored event would be taken for a new one and lose its further members.
                for (const json::Value& stored : a.conversionEvents)
                    if (linkedin_draft::textsOf(json::Array { stored }, "keyword", "label").value(0) == text) {
                        kept = stored;
                        break;
                    }
                // Null means that no stored event matched, since textsOf yields text only for
                // objects.
                if (kept.is_null()) {
                    json::Object added;
                    added["keyword"] = json::toJsonString(text);
                    kept = std::move(added);
                }
                events.push_back(std::move(kept));
            }
            o["conversion_events"] = std::move(events);
        }
    }
    putList("stop_after_keywords", List::stopKeywords);
    putList("inclusion_keywords", List::inclusionKeywords);
    putList("exclusion_keywords", List::exclusionKeywords);
    return o;
}

// Only the first letter of the whole text is raised: "FUNNY" becomes "Funny". The result need not
// be one of the known tones.
QString LinkedinAgentConfigDraft::normaliseTone(const QString& tone)
{
    if (tone.isEmpty())
        return QStringLiteral("Professional");
    return tone.left(1).toUpper() + tone.mid(1).toLower();
}

namespace linkedin_config {

// The body is moved into the request. `failure` may be null; if given, it must stay valid until
// the task has finished, because it is written after the wait.
QCoro::Task<EndpointReply> send(qint64 agentId, json::Object body, QString* failure)
{
    LinkedinService service;
    QString detail;
    EndpointReply reply = co_await service.patchAgent(agentId, std::move(body), &detail);
    // On success `failure` is not touched, so an old text in it stays.
    if (!reply.ok() && failure)
        *failure = detail.isEmpty() ? QStringLiteral("Failed to save configuration") : detail;
    co_return reply;
}

// Reduces the reply to yes or no for callers that do not need its status; `failure` is passed
// through to send.
QCoro::Task<bool> save(qint64 agentId, json::Object body, QString* failure)
{
    const EndpointReply reply = co_await send(agentId, std::move(body), failure);
    co_return reply.ok();
}

} // namespace linkedin_config
