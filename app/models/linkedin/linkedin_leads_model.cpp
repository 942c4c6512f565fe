/*
 * Reads LinkedIn leads, with the profile nested in each, from JSON and derives the labels and
 * colours shown for them. A single object, a raw body and a whole page all end in readLead, which
 * hands the profile object to UnipileDataModel::fromJson. Readers collect failures while the
 * fields are filled, and the result is accepted or refused once at the end. The label functions
 * keep no state beyond constant tables built on first use, and most of them pass on a value they
 * do not know instead of failing.
 */
#include "models/linkedin/linkedin_leads_model.h"

#include "models/paged_response.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"
#include "utils/value_formatters.h"
#include "utils/json_fields.h"

#include <QHash>

namespace {

// One table serves both single leads and pages, so the two ways of reading a lead stay in step
// when a key is added.
const json::KeyTable& leadKeys()
{
    static const json::KeyTable keys { "id", "agent", "source_job", "source_type", "person_linkedin_url", "full_name",
        "title", "company", "location", "timezone", "latest_post", "latest_post_url", "latest_post_social_id",
        "latest_comment", "latest_comment_posted", "latest_comment_posted_at", "raw_unipile_data", "lead_score",
        "icp_score", "hot_lead_score", "hot_lead_reason", "hot_lead_signal", "sdr_status", "sdr_last_action_at",
        "pipeline_mode", "agent_paused", "like_status", "comment_posted_at", "liked_post_at", "invite_sent_at",
        "connected_at", "messaged_at", "last_reply_at", "follow_up_at", "message_phase", "crm_record_id", "created_at",
        "updated_at", "conversation_status", "lead_plan" };
    return keys;
}

// A profile's keys in the order the server writes them (then those it
// leaves out), and read in that order: each is found at the position after
// the one before, not looked up in the profile's members.
const json::KeyTable& unipileKeys()
{
    static const json::KeyTable keys { "id", "name", "headline", "public_profile_url", "profile_picture_url",
        "network_distance", "verified", "followers_count", "profile_url", "industry", "location", "member_urn",
        "public_identifier", "profile_picture_url_large", "shared_connections_count", "skills", "experience",
        "education", "company" };
    return keys;
}

// The counts of a profile: none when missing, else the text parsed as a
// whole number (none when that fails).
std::optional<qint64> unipileCount(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64()) // its text read back: the same number
        return v->get_int64();
    // The text "1200" gives 1200, while "1.2k" or a number too large for qint64 gives none. A bad
    // count therefore leaves the field empty and does not fail the profile.
    bool ok = false;
    const qint64 n = (v->is_string() ? json::toQString(v->get_string()) : json::displayText(*v)).toLongLong(&ok);
    // A fractional number is refused whatever its text looks like: 500.0 must not pass as 500 just
    // because it may be displayed without its decimals.
    if (v->is_double())
        ok = false;
    return ok ? std::optional(n) : std::nullopt;
}

} // namespace

// Fills the whole profile before judging it. Failures gather in `r` and in `bad`, and either one
// discards everything read, so a caller gets a complete profile or none.
std::optional<UnipileDataModel> UnipileDataModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, unipileKeys(), json::Rule::Strict);
    UnipileDataModel p;
    p.id = r.looseText("id");
    p.name = r.looseText("name");
    p.headline = r.looseText("headline");
    p.publicProfileUrl = r.looseText("public_profile_url");
    p.profilePictureUrl = r.looseText("profile_picture_url");
    p.networkDistance = r.looseText("network_distance");
    // The flag is set only when the key is there and no read has failed so far; otherwise the
    // field keeps its default.
    if (r.has("verified")) {
        const bool flag = r.boolean("verified");
        if (!r.failed())
            p.verified = flag;
    }
    p.followersCount = unipileCount(r, "followers_count");
    p.profileUrl = r.looseText("profile_url");
    p.industry = r.looseText("industry");
    p.location = r.looseText("location");
    p.memberUrn = r.looseText("member_urn");
    p.publicIdentifier = r.looseText("public_identifier");
    p.profilePictureUrlLarge = r.looseText("profile_picture_url_large");
    p.sharedConnectionsCount = unipileCount(r, "shared_connections_count");
    // Each list element gets a reader of its own, so its failure is not seen by `r.failed()`. This
    // flag carries such failures to the check at the end.
    bool bad = false;
    // Walks one list and passes a strict reader for each element to `read`. When the reader gives
    // no array for the key, nothing is appended.
    const auto eachObject = [&](std::string_view key, auto read) {
        if (const json::Array* a = r.array(key)) {
            for (const json::Value& item : *a) {
                if (!item.is_object()) {
                    // The first element that is no object ends this list only; the other lists are
                    // still read. The entries already appended do no harm, as the profile is
                    // dropped at the end.
                    bad = true;
                    return;
                }
                read(json::Reader(item.get_object(), json::Rule::Strict));
            }
        }
    };
    eachObject("skills", [&](const json::Reader& s) {
        p.skills << UnipileSkillModel { s.looseText("name"), s.wholeInteger("endorsement_count") };
    });
    eachObject("experience", [&](const json::Reader& e) {
        p.experience << UnipileExperienceModel { e.optString("title"), e.optString("company_name"),
            e.optString("location"), e.optString("start_date"), e.optString("end_date") };
        // Or-ed with the earlier value, so that a good element after a bad one cannot clear the
        // flag.
        bad = bad || e.failed();
    });
    eachObject("education", [&](const json::Reader& e) {
        p.education << UnipileEducationModel { e.optString("school"), e.optString("degree"), e.optString("start"),
            e.optString("end") };
        bad = bad || e.failed();
    });
    if (r.has("company")) {
        const json::Reader c = r.child("company");
        // The company is built aside and stored only when the value is an object, which keeps "no
        // company" distinct from a company with empty fields.
        if (c.isObject()) {
            UnipileCompanyModel company;
            json::readFields(
                c, { { "name", company.name }, { "website", company.website }, { "logo_url", company.logoUrl } });
            company.employeeCount = c.wholeInteger("employee_count");
            p.company = company;
        }
    }
    // The reader's own error goes first because it comes from the value that failed; the fixed
    // text is used only when the trouble was in a list.
    if (r.failed() || bad) {
        if (error)
            *error = r.failed() ? r.error() : QStringLiteral("a profile list element is no object");
        return std::nullopt;
    }
    return p;
}

namespace {

// A lead from `r` (Rule::Strict over leadKeys()); `pool` holds the texts
// that repeat down a page (sources, stages, modes, time zones).
std::optional<LinkedinLeadModel> readLead(const json::Reader& r, json::TextPool* pool, QString* error)
{
    // All fields are read even after one has failed, and the verdict falls after the last. A null
    // `pool` is allowed and is what the overload without one passes.
    LinkedinLeadModel l;
    l.id = r.wholeInteger("id");
    l.agent = r.wholeInteger("agent");
    l.sourceJob = r.optWholeInteger("source_job");
    l.sourceType = r.looseText("source_type", pool);
    l.personLinkedinUrl = r.looseText("person_linkedin_url");
    l.fullName = r.looseText("full_name");
    l.title = r.looseText("title");
    l.company = r.looseText("company");
    l.location = r.looseText("location");
    l.timezone = r.looseText("timezone", pool);
    json::readFields(r,
        { { "latest_post", l.latestPost }, { "latest_post_url", l.latestPostUrl },
            { "latest_post_social_id", l.latestPostSocialId }, { "latest_comment", l.latestComment } });
    l.latestCommentPosted = r.textFlag("latest_comment_posted");
    l.latestCommentPostedAt = r.optString("latest_comment_posted_at");
    // A missing profile is an empty one; one of another kind fails the lead.
    const json::Reader profile = r.child("raw_unipile_data");
    // The profile is parsed by a reader of its own, so its failure leaves `r` untouched and has to
    // be remembered here until the end.
    bool badProfile = false;
    if (profile.isObject()) {
        QString profileError;
        if (auto read = UnipileDataModel::fromJson(*profile.object(), &profileError)) {
            l.rawUnipileData = std::move(*read);
        } else {
            badProfile = true;
            // The prefix tells where the trouble lies: the message names the nested profile, not a
            // key of the lead.
            if (error)
                *error = QStringLiteral("raw_unipile_data.") + profileError;
        }
    }
    l.leadScore = r.optWholeInteger("lead_score");
    l.icpScore = r.optWholeInteger("icp_score");
    l.hotLeadScore = r.optWholeInteger("hot_lead_score");
    l.hotLeadReason = r.optString("hot_lead_reason");
    l.hotLeadSignal = r.optString("hot_lead_signal");
    l.sdrStatus = r.looseText("sdr_status", pool);
    l.sdrLastActionAt = r.optString("sdr_last_action_at");
    l.pipelineMode = r.looseText("pipeline_mode", pool);
    l.agentPaused = r.textFlag("agent_paused");
    l.likeStatus = r.optString("like_status", pool);
    json::readFields(r,
        { { "comment_posted_at", l.commentPostedAt }, { "liked_post_at", l.likedPostAt },
            { "invite_sent_at", l.inviteSentAt }, { "connected_at", l.connectedAt }, { "messaged_at", l.messagedAt },
            { "last_reply_at", l.lastReplyAt }, { "follow_up_at", l.followUpAt } });
    l.messagePhase = r.wholeInteger("message_phase");
    l.crmRecordId = r.optWholeInteger("crm_record_id");
    l.createdAt = r.looseText("created_at");
    l.updatedAt = r.looseText("updated_at");
    l.conversationStatus = r.optString("conversation_status", pool);
    // A step that is not a string is kept as its display text, so the list [“Invite”, 2] gives two
    // steps and does not fail the lead.
    if (const json::Array* plan = r.array("lead_plan"))
        for (const json::Value& step : *plan)
            l.leadPlan << (step.is_string() ? json::toQString(step.get_string()) : json::displayText(step));
    // Tested before `badProfile`, so when both the lead and its profile are bad, the lead's own
    // error replaces the profile's message.
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    if (badProfile)
        return std::nullopt;
    return l;
}

} // namespace

// A lead read alone has no page to share texts with, hence no pool.
std::optional<LinkedinLeadModel> LinkedinLeadModel::fromJson(const json::Object& object, QString* error)
{
    return readLead(json::Reader(object, leadKeys(), json::Rule::Strict), nullptr, error);
}

// The caller owns the pool and can pass the same one for a run of leads, so that texts repeated
// between them are shared.
std::optional<LinkedinLeadModel> LinkedinLeadModel::fromJson(
    const json::Object& object, json::TextPool* pool, QString* error)
{
    return readLead(json::Reader(object, leadKeys(), json::Rule::Strict), pool, error);
}

std::optional<LinkedinLeadModel> LinkedinLeadModel::fromBytes(const QByteArray& body, QString* error)
{
    // `error` goes to both steps, so a body that does not parse and a lead that does not read
    // report through the same pointer.
    const std::optional<json::Object> object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    return fromJson(*object, error);
}

std::optional<PagedResponse<LinkedinLeadModel>> LinkedinLeadModel::pageFromBytes(const QByteArray& body, QString* error)
{
    // Each row read as it is parsed, its texts from the page itself.
    json::TextPool pool;
    // The key table and strict rule given here are those readLead expects of its reader. The pool
    // lives on this stack frame and is captured by reference, so the row callback must not be kept
    // after the call. The second callback returns true for whatever object it gets and so turns
    // nothing down.
    return paged::readBytes<LinkedinLeadModel>(
        body, leadKeys(), json::Rule::Strict,
        [&pool](const json::Reader& row, QString* e) { return readLead(row, &pool, e); },
        [](const json::Object&, QString*) { return true; }, paged::Rules { paged::Envelope::WholeCount }, error);
}

// Acceptance is tested first, since a connected lead may still carry the date of its invite. An
// empty date counts as no date, as in leadDetailStage.
LinkedinInviteState LinkedinLeadModel::inviteState() const
{
    if (connectedAt && !connectedAt->isEmpty())
        return LinkedinInviteState::accepted;
    if (inviteSentAt && !inviteSentAt->isEmpty())
        return LinkedinInviteState::sent;
    return LinkedinInviteState::pending;
}

QString linkedinSourceLabel(const QString& source)
{
    static const QHash<QString, QString> labels {
        { QStringLiteral("build_search"), QStringLiteral("Build Search") },
        { QStringLiteral("build_via_url"), QStringLiteral("Build Via URL") },
        { QStringLiteral("post_search"), QStringLiteral("Post Search") },
        { QStringLiteral("invite_via_url"), QStringLiteral("Invite Via URL") },
        { QStringLiteral("grow_page"), QStringLiteral("Grow Page") },
        { QStringLiteral("manual_inbound"), QStringLiteral("Manual Inbound") },
    };
    // The source is its own default, so one without a row is shown as it came. The match is exact:
    // "Build_Search" with capitals finds no row.
    return labels.value(source, source);
}

QString linkedinSourceCellLabel(const std::optional<QString>& source)
{
    // Has to come before the table lookup, which would hand an empty source back as empty text and
    // leave the cell blank.
    if (!source || source->isEmpty())
        return QStringLiteral("—");
    // Caught here because the shared table would give the longer "Manual Inbound"; other sources
    // take their label from there.
    if (*source == u"manual_inbound")
        return QStringLiteral("inbound");
    return linkedinSourceLabel(*source);
}

QString linkedinDegreeLabel(const std::optional<QString>& networkDistance)
{
    // A missing distance is looked up as empty text, which equals none of the three keys.
    const QString d = networkDistance.value_or(QString());
    return valueFor(d,
        { { u"DISTANCE_1", QStringLiteral("1st") }, { u"DISTANCE_2", QStringLiteral("2nd") },
            { u"DISTANCE_3", QStringLiteral("3rd") } },
        QString());
}

QString linkedinStatusChipLabel(const QString& status)
{
    static const QHash<QString, QString> labels {
        { QStringLiteral("captured"), QStringLiteral("Captured") },
        { QStringLiteral("enriched"), QStringLiteral("Enriched") },
        { QStringLiteral("warmed"), QStringLiteral("Warmed") },
        { QStringLiteral("invite_sent"), QStringLiteral("Invite Sent") },
        { QStringLiteral("connected"), QStringLiteral("Connected") },
        { QStringLiteral("chitchat archived"), QStringLiteral("Chitchat Archived") },
        { QStringLiteral("messaged"), QStringLiteral("Messages") },
        { QStringLiteral("replied"), QStringLiteral("Replied") },
        { QStringLiteral("nurturing"), QStringLiteral("Nurturing") },
        { QStringLiteral("cta sent"), QStringLiteral("CTA Sent") },
        { QStringLiteral("meeting booked"), QStringLiteral("Meeting Booked") },
        { QStringLiteral("dormant"), QStringLiteral("Dormant") },
        { QStringLiteral("disqualified"), QStringLiteral("Disqualified") },
        { QStringLiteral("deferred"), QStringLiteral("Deferred") },
    };
    // The lookup neither trims nor lowers the status. "cta sent" becomes "CTA Sent", but
    // "cta_sent" has no row and comes back unchanged.
    return labels.value(status, status);
}

// Groups statuses under broader stage names with one colour each: "messaged" and "replied" both
// read Conversation in blue. A status without a row gets a tidied form of its own text in grey.
LeadStatusConfig linkedinStatusConfig(const std::optional<QString>& status)
{
    // Grey serves both the table, which takes it once when first built, and the two fallbacks
    // below, which need it on each call.
    const QColor grey = QColor::fromRgba(tokens::kSecondaryGrey);
    const QColor blue = QColor::fromRgba(tokens::kBrandBlue);
    // Keyed as the stage groups are written: spaced and underscored forms are different stages.
    static const QHash<QString, LeadStatusConfig> table {
        { QStringLiteral("captured"), { QStringLiteral("New"), grey } },
        { QStringLiteral("enriched"), { QStringLiteral("New"), grey } },
        { QStringLiteral("warmed"), { QStringLiteral("Warmed"), grey } },
        { QStringLiteral("invite_sent"), { QStringLiteral("Outreach"), blue } },
        { QStringLiteral("connected"), { QStringLiteral("Outreach"), blue } },
        { QStringLiteral("chitchat active"), { QStringLiteral("Conversation"), blue } },
        { QStringLiteral("messaged"), { QStringLiteral("Conversation"), blue } },
        { QStringLiteral("replied"), { QStringLiteral("Conversation"), blue } },
        { QStringLiteral("nurturing"), { QStringLiteral("Nurturing"), QColor::fromRgba(tokens::kLeadStageOrange) } },
        { QStringLiteral("cta sent"), { QStringLiteral("Nurturing"), QColor::fromRgba(tokens::kLeadStageOrange) } },
        { QStringLiteral("meeting booked"),
            { QStringLiteral("Meeting Booked"), QColor::fromRgba(tokens::kLeadMeetingGreen) } },
        { QStringLiteral("dormant"), { QStringLiteral("Closed"), QColor::fromRgba(tokens::kDestructiveRed) } },
        { QStringLiteral("disqualified"), { QStringLiteral("Closed"), QColor::fromRgba(tokens::kDestructiveRed) } },
        { QStringLiteral("paused"), { QStringLiteral("Paused"), grey } },
    };
    // A status of spaces alone passes this test, but it matches no row and yields no words, so it
    // too ends as an empty label in grey.
    if (!status || status->isEmpty())
        return { QString(), grey };
    // Case and outer spaces do not matter for the match: " Warmed " finds "warmed". Inner spaces
    // and underscores are left alone.
    const QString key = status->trimmed().toLower();
    if (const auto it = table.constFind(key); it != table.constEnd())
        return *it;
    QStringList words;
    // Splits the status as given, drops empty parts and lowers all but the first letter of each
    // word. "meeting_booked" has no row, so it reads "Meeting Booked" in grey, whereas "meeting
    // booked" takes the green of its row. Unlike linkedinFormatStage, "CTA_SENT" loses its
    // capitals and reads "Cta Sent".
    for (const QString& word : QString(*status).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts))
        words << word.left(1).toUpper() + word.mid(1).toLower();
    return { words.join(u' '), grey };
}

QString linkedinChatLabel(const LinkedinLeadModel& lead)
{
    const QString status = lead.sdrStatus.value_or(QString()).toLower();
    // Matches the word anywhere in the status, so "invite_sent" qualifies, while the statuses
    // below must match in full: "messaged_1" gives no label.
    if (status.contains(u"invite"))
        return QStringLiteral("Chat");
    if (status == u"connected" || status == u"messaged" || status == u"replied" || status == u"meeting_booked")
        return QStringLiteral("Journey");
    return {};
}

QString linkedinPriorityLabel(const LinkedinLeadModel& lead, const QDateTime& now)
{
    // A planned follow-up takes precedence over the last contact, so a lead with both shows only
    // the follow-up. `now` matters only to the second label, which is relative to it.
    if (lead.followUpAt)
        return QStringLiteral("Follow up : ") + ReadableDateExtension::toReadableDateLabel(*lead.followUpAt);
    if (lead.sdrLastActionAt)
        return QStringLiteral("Last contacted : ") + ReadableDateExtension::toRelativeTime(*lead.sdrLastActionAt, now);
    return {};
}
