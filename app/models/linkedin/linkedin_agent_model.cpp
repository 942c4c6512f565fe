/*
 * Turns the JSON of one LinkedIn agent into a LinkedinAccountModel and writes the model back as
 * the object the server accepts. The small functions in linkedin_rules do the reading: each takes
 * a pointer to a value, or null for a missing key, and answers with an empty value instead of an
 * error. LinkedinAccountModel::fromJson checks the nested search settings first, since they alone
 * can fail the record, then passes each key through the rule for its type. An edit goes through
 * copyWith, which changes a copy, and toJson then writes that copy. Apart from the key table,
 * which is built once and never changed, the functions share no state.
 */
#include "models/linkedin/linkedin_agent_model.h"

#include "models/record_rows.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace linkedin_rules {

// Zero stands for a missing value, a null and an unreadable value alike, so a caller that must
// tell these apart has to look at the value itself, as fromJson does for `partner`.
qint64 toInt(const json::Value* v)
{
    if (!v || v->is_null())
        return 0;
    if (v->is_int64())
        return v->get_int64();
    // An unsigned value may exceed what qint64 holds. 9223372036854775807 still fits and is
    // returned; 9223372036854775808 gives 0, where a plain cast would turn it negative.
    if (v->is_uint64())
        return v->get_uint64() > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(v->get_uint64());
    if (!v->is_string())
        return 0; // a fractional number, a flag, a list or an object
    bool ok = false;
    // Blanks around the digits are dropped and the base is fixed at 10: " 25 " gives 25, while
    // "25.0", "0x19" and a number too large for qint64 all fail the conversion and end as 0.
    const qint64 n = json::toQString(v->get_string()).trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

// The text comes back untrimmed; callers that need it trimmed do so themselves. An empty result
// can mean an empty text, a missing key or a value of another kind.
QString toText(const json::Value* v)
{
    // Only a text is a text: a number, a flag, a list or an object where a
    // text belongs reads as missing, never as its digits or its JSON (an
    // agent subtitled "12345", a stop keyword "12345").
    if (!v || !v->is_string())
        return {};
    return json::toQString(v->get_string());
}

bool toBool(const json::Value* v)
{
    if (!v)
        return false;
    if (v->is_bool())
        return v->get_bool();
    // Case is ignored but blanks are not: "TRUE" is true, " true" is false, and so is the text
    // "1", although the integer 1 counts as true.
    if (v->is_string())
        return json::toQString(v->get_string()).toLower() == QLatin1String("true");
    if (v->is_int64())
        return v->get_int64() == 1;
    if (v->is_uint64())
        return v->get_uint64() == 1;
    // Null, fractional numbers, lists and objects end here, so 1.0 reads as false.
    return false;
}

// Keeps the order of first appearance and compares after trimming, with case respected: ["CEO ",
// "CEO", "", 5, "ceo"] gives ["CEO", "ceo"]. A missing value or one that is no list gives an empty
// list.
QStringList toUniqueStringList(const json::Value* v)
{
    QStringList out;
    if (!v || !v->is_array())
        return out;
    QSet<QString> seen;
    for (const json::Value& item : v->get_array()) {
        // toText turns an element that is no text into an empty one, so the check below drops it
        // together with the blank entries.
        const QString text = toText(&item).trimmed();
        if (text.isEmpty() || seen.contains(text))
            continue;
        // `seen` exists for the quick lookup only; the order of the result comes from `out`, as a
        // QSet keeps none.
        seen.insert(text);
        out.append(text);
    }
    return out;
}

// Elements that are no objects are skipped without a sign, so the result can be shorter than the
// input: [{}, 3, null] gives one empty object. Code that uses the result can rely on each element
// being an object.
json::Array toObjectList(const json::Value* v)
{
    json::Array out;
    if (!v || !v->is_array())
        return out;
    for (const json::Value& item : v->get_array())
        if (item.is_object())
            out.push_back(json::detached(item));
    return out;
}

// An empty object results both from an empty one in the input and from a missing value or one of
// another kind.
json::Object toMap(const json::Value* v)
{
    if (!v || !v->is_object())
        return {};
    return json::detached(*v).get_object();
}

// Nothing is returned for a missing key, a null, a value that is no text and a text that is no ISO
// date. The time is not converted: a text with "Z" or an offset keeps it, and one without is taken
// as local time.
std::optional<QDateTime> toDate(const json::Value* v)
{
    if (!v || v->is_null())
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(toText(v), Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

} // namespace linkedin_rules

namespace {

// The keys of an agent record, handed to the reader in LinkedinAccountModel::fromJson. The table
// holds each key looked up there, so the two lists need to change together.
const json::KeyTable& linkedinAgentKeys()
{
    // A function-local static is built on the first call and then shared, so reading many agents
    // does not rebuild it.
    static const json::KeyTable keys { "id", "business_record", "business_name", "partner", "partner_name",
        "agent_name", "unipile_account_id", "linkedin_username", "linkedin_provider_id", "agent_avatar_url",
        "comment_tone", "icp_titles", "icp_industries", "allowed_languages", "monitored_pages", "daily_invite_limit",
        "daily_comment_limit", "daily_message_limit", "daily_lead_cap", "comment_max_post_age_days",
        "invite_withdraw_after_days", "auto_generate_enabled", "auto_invite_enabled", "auto_comment_enabled",
        "auto_reply_enabled", "send_invite_with_note", "like_before_invite", "handle_new_invitations",
        "handle_non_lead_messages", "auto_cleanup_stale_invites", "sleep_time_enabled", "sleep_start_hour",
        "sleep_end_hour", "sleep_timezone", "is_active", "company_name", "product_description", "meeting_link",
        "value_proposition", "target_audience", "company_website", "opening_mode", "opening_template_text",
        "messaging_mode", "persona_text", "custom_directions", "agent_purpose", "stop_after_keywords",
        "inclusion_keywords", "exclusion_keywords", "knowledge_base", "icps", "stage_prompts", "created_at",
        "updated_at", "autopilot_search_config", "auto_posting_config", "conversion_events", "web_links", "lead_counts",
        "daily_email_report_enabled", "daily_email_report_recipients", "daily_email_report_frequency",
        "daily_email_report_last_sent_at" };
    return keys;
}

json::Value linkedinListValue(const QStringList& list)
{
    return json::fromStringList(list);
}

} // namespace

// Each of the two outer modes has two accepted spellings, so " NONE " and "no_messages" give the
// same result. The model keeps the server's text and calls this only on demand, so an unknown mode
// is treated as openingOnly yet written back unchanged by toJson.
LinkedinMessagingMode LinkedinMessagingModeX::fromApi(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("no_messages") || t == QLatin1String("none"))
        return LinkedinMessagingMode::noMessages;
    if (t == QLatin1String("full_chitchat") || t == QLatin1String("full"))
        return LinkedinMessagingMode::fullChitchat;
    return LinkedinMessagingMode::openingOnly;
}

// Cannot fail: a null pointer gives a default config, and a field of the wrong kind takes its
// rule's empty value, so a `max_results` of "50" is read as 50 and one of "many" as 0.
AutopilotSearchConfig AutopilotSearchConfig::fromJson(const json::Object* object)
{
    AutopilotSearchConfig c;
    if (!object)
        return c;
    using namespace linkedin_rules;
    const auto at = [&](std::string_view key) { return object->if_contains(key); };
    c.name = toText(at("name"));
    c.company = toText(at("company"));
    c.industry = toText(at("industry"));
    c.keywords = toText(at("keywords"));
    c.location = toText(at("location"));
    c.jobTitle = toText(at("job_title"));
    c.maxResults = toInt(at("max_results"));
    c.sourceType = toText(at("source_type"));
    c.autoPipeline = toBool(at("auto_pipeline"));
    c.networkDistance = toText(at("network_distance"));
    c.unipileAccountId = toText(at("unipile_account_id"));
    return c;
}

// Writes the same keys that fromJson reads, empty fields included, so a config read from a partial
// object is written out complete.
json::Object AutopilotSearchConfig::toJson() const
{
    json::Object o { { "name", json::toJsonString(name) }, { "company", json::toJsonString(company) },
        { "industry", json::toJsonString(industry) }, { "keywords", json::toJsonString(keywords) },
        { "location", json::toJsonString(location) }, { "job_title", json::toJsonString(jobTitle) },
        { "max_results", maxResults }, { "source_type", json::toJsonString(sourceType) },
        { "auto_pipeline", autoPipeline }, { "network_distance", json::toJsonString(networkDistance) },
        { "unipile_account_id", json::toJsonString(unipileAccountId) } };
    return o;
}

// The readers used for the single fields never fail, so once the nested search settings pass, a
// record is always returned, even when many of its fields are empty.
std::optional<LinkedinAccountModel> LinkedinAccountModel::fromJson(const json::Object& object, QString* error)
{
    using namespace linkedin_rules;
    const json::Reader r(object, linkedinAgentKeys());
    const auto at = [&](std::string_view key) { return r.get(key); };
    LinkedinAccountModel m;
    const json::Object* search = nullptr;
    // Done before anything else is read, as this is the only way out with an error; the reason is
    // left in `error` for the caller.
    if (!record_rows::nestedObject(r, "autopilot_search_config", &search, error))
        return std::nullopt;
    // With no settings object the optional stays empty, which toJson writes as null. This keeps
    // "no settings" apart from settings whose fields are all empty.
    if (search)
        m.autopilotSearchConfig = AutopilotSearchConfig::fromJson(search);
    m.id = toInt(at("id"));
    m.businessRecord = toInt(at("business_record"));
    m.businessName = toText(at("business_name"));
    // A missing or null partner stays unset and is written back as null. Any other value sets it,
    // so an unreadable text gives a partner of 0, not an unset one.
    if (const json::Value* p = at("partner"); p && !p->is_null())
        m.partner = toInt(p);
    m.partnerName = toText(at("partner_name"));
    m.agentName = toText(at("agent_name"));
    m.unipileAccountId = toText(at("unipile_account_id"));
    m.linkedinUsername = toText(at("linkedin_username"));
    m.linkedinProviderId = toText(at("linkedin_provider_id"));
    m.agentAvatarUrl = toText(at("agent_avatar_url"));
    m.commentTone = toText(at("comment_tone"));
    m.icpTitles = toUniqueStringList(at("icp_titles"));
    m.icpIndustries = toUniqueStringList(at("icp_industries"));
    m.allowedLanguages = toUniqueStringList(at("allowed_languages"));
    m.monitoredPages = toUniqueStringList(at("monitored_pages"));
    m.dailyInviteLimit = toInt(at("daily_invite_limit"));
    m.dailyCommentLimit = toInt(at("daily_comment_limit"));
    m.dailyMessageLimit = toInt(at("daily_message_limit"));
    m.dailyLeadCap = toInt(at("daily_lead_cap"));
    // These assignments replace the defaults of the header: without the key the age becomes 0, not
    // 7, and the withdrawal below becomes 0, not 14.
    m.commentMaxPostAgeDays = toInt(at("comment_max_post_age_days"));
    m.inviteWithdrawAfterDays = toInt(at("invite_withdraw_after_days"));
    m.autoGenerateEnabled = toBool(at("auto_generate_enabled"));
    m.autoInviteEnabled = toBool(at("auto_invite_enabled"));
    m.autoCommentEnabled = toBool(at("auto_comment_enabled"));
    m.autoReplyEnabled = toBool(at("auto_reply_enabled"));
    m.sendInviteWithNote = toBool(at("send_invite_with_note"));
    m.likeBeforeInvite = toBool(at("like_before_invite"));
    m.handleNewInvitations = toBool(at("handle_new_invitations"));
    m.handleNonLeadMessages = toBool(at("handle_non_lead_messages"));
    m.autoCleanupStaleInvites = toBool(at("auto_cleanup_stale_invites"));
    m.sleepTimeEnabled = toBool(at("sleep_time_enabled"));
    m.sleepStartHour = toInt(at("sleep_start_hour"));
    m.sleepEndHour = toInt(at("sleep_end_hour"));
    m.sleepTimezone = toText(at("sleep_timezone"));
    m.isActive = toBool(at("is_active"));
    // toBool gives false both for a real "off" and for a value it cannot read, so the raw value is
    // looked at again to tell the two apart. A missing key skips this block and leaves activeKnown
    // false.
    if (const json::Value* active = at("is_active")) {
        const QString text = active->is_string() ? json::toQString(active->get_string()).toLower() : QString();
        // `(n | 1) == 1` holds for 0 and 1 alone: 0 | 1 is 1, but 2 | 1 is 3 and -1 | 1 is -1.
        // `text` is empty for values that are no texts, so the last two comparisons cannot match
        // them. The text "yes" leaves the flag unknown.
        m.activeKnown = active->is_bool() || (active->is_int64() && (active->get_int64() | 1) == 1)
            || (active->is_uint64() && active->get_uint64() <= 1) || text == u"true" || text == u"false";
    }
    m.companyName = toText(at("company_name"));
    m.productDescription = toText(at("product_description"));
    m.meetingLink = toText(at("meeting_link"));
    m.valueProposition = toText(at("value_proposition"));
    m.targetAudience = toText(at("target_audience"));
    m.companyWebsite = toText(at("company_website"));
    m.openingMode = toText(at("opening_mode"));
    // A missing, empty or non-text mode falls back to "ai", because the line above has already
    // replaced the header's default. A text of blanks only is not empty and is kept.
    if (m.openingMode.isEmpty())
        m.openingMode = QStringLiteral("ai");
    m.openingTemplateText = toText(at("opening_template_text"));
    m.messagingMode = toText(at("messaging_mode"));
    m.personaText = toText(at("persona_text"));
    m.customDirections = toText(at("custom_directions"));
    m.agentPurpose = toText(at("agent_purpose"));
    // Holds only the entries that could be read; the flag set below tells whether others were left
    // out. ["stop", 5] gives ["stop"] with the flag set, while ["stop", "stop ", ""] gives the
    // same list without it, since repeated and empty texts are still texts.
    m.stopKeywords = toUniqueStringList(at("stop_after_keywords"));
    // A keyword that is no text (a number, a list, null) is not known: kept
    // out of the list, an edit and its save would drop it unseen.
    if (const json::Value* keywords = at("stop_after_keywords"))
        m.stopKeywordsUnreadable = !keywords->is_null()
            && (!keywords->is_array()
                || std::any_of(keywords->get_array().begin(), keywords->get_array().end(),
                    [](const json::Value& k) { return !k.is_string(); }));
    m.inclusionKeywords = toUniqueStringList(at("inclusion_keywords"));
    m.exclusionKeywords = toUniqueStringList(at("exclusion_keywords"));
    // Nested objects are kept as raw JSON, so inner keys this model knows nothing about survive
    // reading and writing back.
    m.knowledgeBase = toMap(at("knowledge_base"));
    m.icps = toObjectList(at("icps"));
    m.stagePrompts = toMap(at("stage_prompts"));
    m.createdAt = toDate(at("created_at"));
    m.updatedAt = toDate(at("updated_at"));
    m.autoPostingConfig = toMap(at("auto_posting_config"));
    m.conversionEvents = toObjectList(at("conversion_events"));
    m.webLinks = toObjectList(at("web_links"));
    m.leadCounts = toMap(at("lead_counts"));
    m.dailyEmailReportEnabled = toBool(at("daily_email_report_enabled"));
    m.dailyEmailReportRecipients = toUniqueStringList(at("daily_email_report_recipients"));
    m.dailyEmailReportFrequency = toText(at("daily_email_report_frequency"));
    m.dailyEmailReportLastSentAt = toText(at("daily_email_report_last_sent_at"));
    return m;
}

// Leaves out the values that are read but not sent back: the id, the business and partner names,
// both timestamps, the lead counts and the time of the last email report. Values go out in their
// proper type, so a limit that came as "25" is written as the number 25.
json::Object LinkedinAccountModel::toJson() const
{
    const auto text = [](const QString& s) { return json::Value(json::toJsonString(s)); };
    json::Object o { { "business_record", businessRecord },
        { "partner", partner ? json::Value(*partner) : json::Value(nullptr) }, { "agent_name", text(agentName) },
        { "unipile_account_id", text(unipileAccountId) }, { "linkedin_username", text(linkedinUsername) },
        { "linkedin_provider_id", text(linkedinProviderId) }, { "agent_avatar_url", text(agentAvatarUrl) },
        { "comment_tone", text(commentTone) }, { "icp_titles", linkedinListValue(icpTitles) },
        { "icp_industries", linkedinListValue(icpIndustries) },
        { "monitored_pages", linkedinListValue(monitoredPages) }, { "daily_invite_limit", dailyInviteLimit },
        { "daily_comment_limit", dailyCommentLimit }, { "daily_message_limit", dailyMessageLimit },
        { "daily_lead_cap", dailyLeadCap }, { "comment_max_post_age_days", commentMaxPostAgeDays },
        { "invite_withdraw_after_days", inviteWithdrawAfterDays }, { "auto_generate_enabled", autoGenerateEnabled },
        { "auto_invite_enabled", autoInviteEnabled } };
    // Both branches are wrapped in json::Value so that the conditional has a single type, as with
    // `partner` above.
    o["autopilot_search_config"]
        = autopilotSearchConfig ? json::Value(autopilotSearchConfig->toJson()) : json::Value(nullptr);
    o["auto_posting_config"] = autoPostingConfig;
    o["auto_comment_enabled"] = autoCommentEnabled;
    o["auto_reply_enabled"] = autoReplyEnabled;
    o["messaging_mode"] = text(messagingMode);
    o["opening_mode"] = text(openingMode);
    o["opening_template_text"] = text(openingTemplateText);
    o["send_invite_with_note"] = sendInviteWithNote;
    o["like_before_invite"] = likeBeforeInvite;
    o["handle_new_invitations"] = handleNewInvitations;
    o["handle_non_lead_messages"] = handleNonLeadMessages;
    o["auto_cleanup_stale_invites"] = autoCleanupStaleInvites;
    o["sleep_time_enabled"] = sleepTimeEnabled;
    o["sleep_start_hour"] = sleepStartHour;
    o["sleep_end_hour"] = sleepEndHour;
    o["sleep_timezone"] = text(sleepTimezone);
    o["allowed_languages"] = linkedinListValue(allowedLanguages);
    o["is_active"] = isActive;
    o["persona_text"] = text(personaText);
    o["custom_directions"] = text(customDirections);
    o["agent_purpose"] = text(agentPurpose);
    o["conversion_events"] = conversionEvents;
    o["stop_after_keywords"] = linkedinListValue(stopKeywords);
    o["inclusion_keywords"] = linkedinListValue(inclusionKeywords);
    o["exclusion_keywords"] = linkedinListValue(exclusionKeywords);
    o["web_links"] = webLinks;
    o["company_name"] = text(companyName);
    o["product_description"] = text(productDescription);
    o["meeting_link"] = text(meetingLink);
    o["value_proposition"] = text(valueProposition);
    o["target_audience"] = text(targetAudience);
    o["company_website"] = text(companyWebsite);
    o["knowledge_base"] = knowledgeBase;
    o["icps"] = icps;
    o["stage_prompts"] = stagePrompts;
    o["daily_email_report_enabled"] = dailyEmailReportEnabled;
    o["daily_email_report_recipients"] = linkedinListValue(dailyEmailReportRecipients);
    o["daily_email_report_frequency"] = text(dailyEmailReportFrequency);
    return o;
}

// Works on a copy and leaves this model as it was. Fields that LinkedinAccountChanges does not
// name, such as the id or the search settings, carry over unchanged.
LinkedinAccountModel LinkedinAccountModel::copyWith(const LinkedinAccountChanges& c) const
{
    LinkedinAccountModel m = *this;
    // The test is whether the change is set, not whether its value is empty: a set but empty list
    // clears the field, false switches a flag off and 0 is stored as 0.
    const auto apply = [](auto& field, const auto& change) {
        if (change)
            field = *change;
    };
    apply(m.allowedLanguages, c.allowedLanguages);
    apply(m.autoCleanupStaleInvites, c.autoCleanupStaleInvites);
    apply(m.autoCommentEnabled, c.autoCommentEnabled);
    apply(m.autoReplyEnabled, c.autoReplyEnabled);
    apply(m.commentTone, c.commentTone);
    apply(m.companyName, c.companyName);
    apply(m.dailyCommentLimit, c.dailyCommentLimit);
    apply(m.dailyInviteLimit, c.dailyInviteLimit);
    apply(m.dailyLeadCap, c.dailyLeadCap);
    apply(m.dailyMessageLimit, c.dailyMessageLimit);
    apply(m.handleNewInvitations, c.handleNewInvitations);
    apply(m.handleNonLeadMessages, c.handleNonLeadMessages);
    apply(m.icpIndustries, c.icpIndustries);
    apply(m.icpTitles, c.icpTitles);
    apply(m.icps, c.icps);
    apply(m.isActive, c.isActive);
    // A chosen state is a known one, whether it is true or false, even if the server's value could
    // not be read before.
    if (c.isActive)
        m.activeKnown = true;
    apply(m.knowledgeBase, c.knowledgeBase);
    apply(m.likeBeforeInvite, c.likeBeforeInvite);
    apply(m.meetingLink, c.meetingLink);
    apply(m.openingMode, c.openingMode);
    apply(m.openingTemplateText, c.openingTemplateText);
    apply(m.productDescription, c.productDescription);
    apply(m.sendInviteWithNote, c.sendInviteWithNote);
    apply(m.sleepEndHour, c.sleepEndHour);
    apply(m.sleepStartHour, c.sleepStartHour);
    apply(m.sleepTimeEnabled, c.sleepTimeEnabled);
    apply(m.stopKeywords, c.stopKeywords);
    apply(m.valueProposition, c.valueProposition);
    apply(m.webLinks, c.webLinks);
    return m;
}

// The status must match a key of `lead_counts` exactly, case included. An absent status gives a
// null pointer, which toInt reads as 0, and a count written as "12" is read as 12.
qint64 LinkedinAccountModel::getLeadCount(const QString& status) const
{
    return linkedin_rules::toInt(leadCounts.if_contains(json::toJsonString(status)));
}
