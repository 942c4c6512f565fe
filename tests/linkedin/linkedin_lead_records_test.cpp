// The LinkedIn lead record's reading rules, its page envelope, the status
// and source vocabularies, the chat history and the worker status.

#include "models/linkedin/linkedin_chat_message_model.h"
#include "models/linkedin/linkedin_leads_model.h"
#include "models/linkedin/linkedin_worker_status.h"

#include <gtest/gtest.h>

namespace {

// Splices the given members after a fixed id, so a case names just the keys it is about: `"agent":
// 3.0` is read as `{"id": 7, "agent": 3.0}`. The result is empty when the model refuses the
// record. Text that does not parse is reported with its members, and an empty object is read in
// its place so the helper can still return.
std::optional<LinkedinLeadModel> leadOf(const QByteArray& members)
{
    // The comma goes in only with members, since `{"id": 7, }` is not valid JSON; an empty
    // argument gives a lead with nothing but its id.
    const auto o = json::parseObject("{\"id\": 7" + (members.isEmpty() ? QByteArray() : ", " + members) + "}");
    EXPECT_TRUE(o) << members.constData();
    return LinkedinLeadModel::fromJson(o.value_or(json::Object()));
}

} // namespace

TEST(LinkedinLeadRecordTest, scoresAreWholeNumbersOrTextsOfThem)
{
    const struct {
        const char* value;
        std::optional<qint64> expected;
    } cases[] = { { "72", 72 }, { "\"72\"", 72 }, { "72.0", 0 }, { "\"85.5\"", 0 }, { "\"n/a\"", 0 }, { "true", 0 },
        { "null", std::nullopt }, { "-4", -4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The table's value goes in as raw JSON, so the quotes inside it decide the kind: `72` is
        // a number and `"72"` a text.
        const auto lead = leadOf(QByteArray("\"hot_lead_score\": ") + c.value);
        ASSERT_TRUE(lead);
        EXPECT_EQ(lead->hotLeadScore, c.expected);
    }
    EXPECT_FALSE(leadOf({})->hotLeadScore);
    // The agent's id follows the same rule as the score: a whole number in text counts, and 3.0
    // falls back to 0.
    EXPECT_EQ(leadOf("\"agent\": \"3\"")->agent, 3);
    EXPECT_EQ(leadOf("\"agent\": 3.0")->agent, 0);
}

// Letter case does not matter in the text form, but no other truthy value counts: the number 1 and
// the text "yes" are both false. Null and a missing key are false too, so a lead is never paused
// by a value that could not be understood.
TEST(LinkedinLeadRecordTest, flagsAreTheBooleanOrTheTextTrue)
{
    const struct {
        const char* value;
        bool expected;
    } cases[] = { { "true", true }, { "\"True\"", true }, { "\"TRUE\"", true }, { "1", false }, { "\"yes\"", false },
        { "false", false }, { "null", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto lead = leadOf(QByteArray("\"agent_paused\": ") + c.value);
        ASSERT_TRUE(lead);
        EXPECT_EQ(lead->agentPaused, c.expected);
    }
    EXPECT_FALSE(leadOf({})->agentPaused);
}

// Three outcomes are told apart here: a plain value turned into text, a value dropped while the
// lead stays, and a lead refused as a whole.
TEST(LinkedinLeadRecordTest, aKeyOfTheWrongKindReadsAsMissingAndOnlyAWrongShapeFailsTheLead)
{
    // These two fields take a number or a flag as its text, unlike latest_post below, where a
    // number is dropped.
    EXPECT_EQ(leadOf("\"sdr_status\": 5")->sdrStatus, QStringLiteral("5"));
    EXPECT_EQ(leadOf("\"full_name\": true")->fullName, QStringLiteral("true"));
    // A text or flag of another kind is no value: the lead stays without it.
    const auto post = leadOf("\"latest_post\": 12345");
    ASSERT_TRUE(post);
    EXPECT_FALSE(post->latestPost);
    // The wrong kinds sit at the top level, in the profile and in the company inside it; at each
    // depth the lead must still be read.
    for (const char* members :
        { "\"like_status\": false", "\"follow_up_at\": {}", "\"raw_unipile_data\": {\"verified\": \"yes\"}",
            "\"raw_unipile_data\": {\"company\": {\"logo_url\": 3}}" }) {
        SCOPED_TRACE(members);
        EXPECT_TRUE(leadOf(members));
    }
    // A nested record or list of another shape cannot be read.
    for (const char* members : { "\"raw_unipile_data\": \"x\"", "\"raw_unipile_data\": {\"company\": []}",
             "\"raw_unipile_data\": {\"skills\": [1]}", "\"lead_plan\": \"step\"" }) {
        // Each of these has a text, a list or a number where a record or a list of records
        // belongs. The failure climbs from the nested part to the lead, so one bad entry in skills
        // refuses the whole lead.
        SCOPED_TRACE(members);
        EXPECT_FALSE(leadOf(members));
    }
}

TEST(LinkedinLeadRecordTest, aMissingProfileIsAnEmptyOneAndPlanItemsAreTexts)
{
    // The list mixes a number, a text and a flag; each becomes a text in its own place, so no item
    // is lost and the order holds.
    const auto lead = leadOf("\"lead_plan\": [1, \"Comment on the post\", true]");
    ASSERT_TRUE(lead);
    // With no raw_unipile_data key the profile is still there to read, just with its own fields
    // unset, so callers need no check for the profile itself.
    EXPECT_FALSE(lead->rawUnipileData.headline);
    EXPECT_FALSE(lead->rawUnipileData.company);
    EXPECT_EQ(lead->leadPlan, (QStringList { "1", "Comment on the post", "true" }));
    const auto withProfile = leadOf(
        "\"raw_unipile_data\": {\"headline\": \"COO\", \"followers_count\": \"1200\", \"company\": {\"logo_url\": "
        "\"https://l/x.png\"}}");
    ASSERT_TRUE(withProfile);
    EXPECT_EQ(withProfile->rawUnipileData.headline, QStringLiteral("COO"));
    EXPECT_EQ(withProfile->rawUnipileData.followersCount, 1200);
    EXPECT_EQ(withProfile->rawUnipileData.company->logoUrl, QStringLiteral("https://l/x.png"));
}

// Guards a reader that looks for keys at expected positions: a key found elsewhere must give the
// same value. A field added to the profile belongs both in the member list and in the checks
// below, or its out-of-order reading goes untested.
TEST(LinkedinLeadRecordTest, aProfileReadsTheSameWhateverTheOrderOfItsKeys)
{
    // Every key of the profile, then the same members backwards: the second
    // order misses each position the first one is read at.
    const QList<QByteArray> members { R"("id": "u1")", R"("name": "Ana Ruiz")", R"("headline": "COO")",
        R"("public_profile_url": "https://p/ana")", R"("profile_picture_url": "https://p/a.png")",
        R"("network_distance": "SECOND")", R"("verified": true)", R"("followers_count": 1200)",
        R"("profile_url": "https://l/ana")", R"("industry": "Hospitality")", R"("location": "Lisbon")",
        R"("member_urn": "urn:1")", R"("public_identifier": "ana-ruiz")",
        R"("profile_picture_url_large": "https://p/a-l.png")", R"("shared_connections_count": "12")",
        R"("skills": [{"name": "Sales", "endorsement_count": 4}])",
        R"("experience": [{"title": "COO", "company_name": "Harbor"}])", R"("education": [{"school": "Nova"}])",
        R"("company": {"name": "Harbor", "employee_count": 40})", R"("extra": "kept out")" };
    // Builds the profile straight from a list of members, without a lead around it, so their order
    // in the JSON text is exactly the order of the list.
    const auto profileOf = [](const QList<QByteArray>& in) {
        const auto o = json::parseObject("{" + in.join(", ") + "}");
        EXPECT_TRUE(o);
        return UnipileDataModel::fromJson(o.value_or(json::Object()));
    };
    const auto inOrder = profileOf(members);
    // The reverse iterators copy the same members from last to first, so the unknown key "extra"
    // now comes first and must be skipped before any known one is read.
    const auto backwards = profileOf(QList<QByteArray>(members.rbegin(), members.rend()));
    ASSERT_TRUE(inOrder);
    ASSERT_TRUE(backwards);
    // The same expectations run on both results. Comparing the two only with each other would also
    // pass if both had missed the same field.
    for (const auto* p : { &*inOrder, &*backwards }) {
        EXPECT_EQ(p->id, QStringLiteral("u1"));
        EXPECT_EQ(p->name, QStringLiteral("Ana Ruiz"));
        EXPECT_EQ(p->headline, QStringLiteral("COO"));
        EXPECT_EQ(p->publicProfileUrl, QStringLiteral("https://p/ana"));
        EXPECT_EQ(p->profilePictureUrl, QStringLiteral("https://p/a.png"));
        EXPECT_EQ(p->networkDistance, QStringLiteral("SECOND"));
        EXPECT_EQ(p->verified, true);
        EXPECT_EQ(p->followersCount, 1200);
        EXPECT_EQ(p->profileUrl, QStringLiteral("https://l/ana"));
        EXPECT_EQ(p->industry, QStringLiteral("Hospitality"));
        EXPECT_EQ(p->location, QStringLiteral("Lisbon"));
        EXPECT_EQ(p->memberUrn, QStringLiteral("urn:1"));
        EXPECT_EQ(p->publicIdentifier, QStringLiteral("ana-ruiz"));
        EXPECT_EQ(p->profilePictureUrlLarge, QStringLiteral("https://p/a-l.png"));
        // The member list gives this count as the text "12", while followers_count is a JSON
        // number; both end as numbers.
        EXPECT_EQ(p->sharedConnectionsCount, 12);
        ASSERT_EQ(p->skills.size(), 1);
        EXPECT_EQ(p->skills[0].endorsementCount, 4);
        ASSERT_EQ(p->experience.size(), 1);
        EXPECT_EQ(p->experience[0].companyName, QStringLiteral("Harbor"));
        ASSERT_EQ(p->education.size(), 1);
        EXPECT_EQ(p->education[0].school, QStringLiteral("Nova"));
        ASSERT_TRUE(p->company);
        EXPECT_EQ(p->company->employeeCount, 40);
    }
    // A count is a whole number, in a JSON integer or in text; a fraction
    // or a flag is none.
    const struct {
        const char* count;
        std::optional<qint64> read;
    } counts[] = {
        { "1200", 1200 },
        { "-3", -3 },
        { "\"77\"", 77 },
        { "12.0", std::nullopt },
        { "true", std::nullopt },
        { "18446744073709551615", std::nullopt },
    };
    for (const auto& c : counts) {
        // One member alone makes the whole profile, which also shows that the other keys may be
        // missing.
        const auto p = profileOf({ QByteArray("\"followers_count\": ") + c.count });
        ASSERT_TRUE(p) << c.count;
        EXPECT_EQ(p->followersCount, c.read) << c.count;
    }
}

// Separates what spoils a page from what spoils a single row: a wrong envelope gives no page at
// all, while a bad row is left out and counted.
TEST(LinkedinLeadRecordTest, thePageReadsItsCountAsAWholeNumberAndLeavesOutALeadItCannotRead)
{
    // A null list of results is an empty page, not a failure, and the count may come as text.
    auto page = LinkedinLeadModel::pageFromBytes(R"({"count": "12", "results": null})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->count, 12);
    EXPECT_TRUE(page->results.isEmpty());
    // A count that is not a whole number falls back to 0 and the page is still read.
    EXPECT_EQ(LinkedinLeadModel::pageFromBytes(R"({"count": 12.0, "results": []})")->count, 0);
    // The link to the next page is stricter than the count: a number there refuses the page.
    EXPECT_FALSE(LinkedinLeadModel::pageFromBytes(R"({"count": 2, "next": 3, "results": []})"));
    // The entry 4 is not an object, so it goes into `unreadable` and the lead beside it is kept.
    const auto some = LinkedinLeadModel::pageFromBytes(R"({"count": 2, "results": [{"id": 1}, 4]})");
    ASSERT_TRUE(some);
    EXPECT_EQ(some->results.size(), 1);
    EXPECT_EQ(some->unreadable, 1);
    // A latest_post of the wrong kind drops just that value, so the second lead stays in the
    // results and is not counted as unreadable.
    const auto odd
        = LinkedinLeadModel::pageFromBytes(R"({"count": 2, "results": [{"id": 1}, {"id": 2, "latest_post": 4}]})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->results.size(), 2);
    EXPECT_EQ(odd->unreadable, 0);
    // A single object in place of the list is a wrong envelope, even though it looks like a lead.
    EXPECT_FALSE(LinkedinLeadModel::pageFromBytes(R"({"count": 2, "results": {"id": 1}})"));
}

// Reads the same bytes in two ways, directly into a page and through a parsed document with
// fromJson on each row, and expects equal leads. A reading rule changed on one path and not on the
// other shows up here.
TEST(LinkedinLeadRecordTest, aPageReadAsItIsParsedHoldsTheLeadsOfTheParsedDocument)
{
    // Escaped and repeated texts, a profile nested deep, a row that fails,
    // one of another kind, keys out of order and a key twice.
    const QByteArray body = R"({"count": "3", "next": null, "results": [
        {"id": 1, "full_name": "Zo\u00eb \"Q\" ✉", "sdr_status": "connected", "source_type": "grow_page",
         "timezone": "Europe/Berlin", "like_status": "liked", "conversation_status": "open",
         "raw_unipile_data": {"name": "Zoë", "experience": [{"title": "CTO", "company_name": "Acme"}],
          "skills": [{"name": "Go", "endorsement_count": "3"}], "company": {"name": "Acme", "employee_count": 12}},
         "lead_plan": ["warm", 2, true], "agent_paused": "TRUE", "message_phase": "2"},
        {"sdr_status": "connected", "id": "2", "source_type": "grow_page", "full_name": "Ann",
         "full_name": "Ann B", "timezone": "Europe/Berlin", "pipeline_mode": 5},
        {"id": 3, "latest_post": 4, "raw_unipile_data": {"experience": [7]}},
        "x"]})";
    const auto fromBytes = LinkedinLeadModel::pageFromBytes(body);
    const auto document = json::parseObject(body);
    ASSERT_TRUE(fromBytes && document);
    // A reference into `document`, which has to outlive the comparisons below.
    const json::Array& rows = document->at("results").as_array();
    EXPECT_EQ(fromBytes->count, 3);
    // The two left out are the lead with id 3, whose experience holds a bare 7, and the text "x".
    // The count of 3 comes from the body and is not worked out from the rows.
    EXPECT_EQ(fromBytes->unreadable, 2);
    ASSERT_EQ(fromBytes->results.size(), 2);
    // The same index fits both lists only because the unreadable rows come last in the body; a bad
    // row put earlier would shift the results against the document's rows.
    for (qsizetype i = 0; i < 2; ++i) {
        const auto whole = LinkedinLeadModel::fromJson(rows[std::size_t(i)].as_object());
        ASSERT_TRUE(whole) << i;
        const LinkedinLeadModel& read = fromBytes->results[i];
        EXPECT_EQ(read.id, whole->id);
        // The second row has full_name twice, so this also checks that both paths settle on the
        // same one of the two.
        EXPECT_EQ(read.fullName, whole->fullName);
        EXPECT_EQ(read.sdrStatus, whole->sdrStatus);
        EXPECT_EQ(read.sourceType, whole->sourceType);
        EXPECT_EQ(read.timezone, whole->timezone);
        EXPECT_EQ(read.pipelineMode, whole->pipelineMode);
        EXPECT_EQ(read.likeStatus, whole->likeStatus);
        EXPECT_EQ(read.conversationStatus, whole->conversationStatus);
        EXPECT_EQ(read.agentPaused, whole->agentPaused);
        EXPECT_EQ(read.messagePhase, whole->messagePhase);
        EXPECT_EQ(read.leadPlan, whole->leadPlan);
        EXPECT_EQ(read.rawUnipileData.name, whole->rawUnipileData.name);
        EXPECT_EQ(read.rawUnipileData.experience.size(), whole->rawUnipileData.experience.size());
        EXPECT_EQ(read.rawUnipileData.skills.size(), whole->rawUnipileData.skills.size());
        EXPECT_EQ(read.rawUnipileData.company.has_value(), whole->rawUnipileData.company.has_value());
    }
    // Fixed values back up the comparison, which would also hold if both paths were wrong alike.
    // The name is written with an escaped ë, escaped quotes and a plain ✉, and must come out
    // decoded.
    EXPECT_EQ(fromBytes->results[0].fullName, QStringLiteral("Zoë \"Q\" ✉"));
    EXPECT_EQ(fromBytes->results[0].rawUnipileData.experience[0].companyName, QStringLiteral("Acme"));
    EXPECT_EQ(fromBytes->results[1].pipelineMode, QStringLiteral("5"));
    EXPECT_FALSE(LinkedinLeadModel::fromJson(rows[2].as_object())); // and so left out of the page
}

// A connection time outranks the invite: the last case has an empty invite_sent_at and is still
// accepted. With neither time the step is pending.
TEST(LinkedinLeadRecordTest, theInviteStepFollowsConnectionThenInvite)
{
    EXPECT_EQ(leadOf({})->inviteState(), LinkedinInviteState::pending);
    EXPECT_EQ(leadOf("\"invite_sent_at\": \"2026-03-05T10:00:00Z\"")->inviteState(), LinkedinInviteState::sent);
    EXPECT_EQ(leadOf("\"connected_at\": \"2026-03-05T10:00:00Z\", \"invite_sent_at\": \"\"")->inviteState(),
        LinkedinInviteState::accepted);
}

// The status is matched without regard to case or outer spaces, so "  Replied " lands in
// Conversation, but underscores are not read as spaces. "chitchat active" therefore finds its
// group, while "chitchat_active" gets its own words capitalised and the same colour as an empty
// status.
TEST(LinkedinLeadRecordTest, statusGroupsAndLabels)
{
    const struct {
        std::optional<QString> status;
        const char* label;
        QRgb color;
    } cases[] = { { QStringLiteral("Meeting Booked"), "Meeting Booked", 0xFF1B5E20 },
        { QStringLiteral("meeting_booked"), "Meeting Booked", 0xFF677489 },
        { QStringLiteral("  Replied "), "Conversation", 0xFF2196F3 },
        { QStringLiteral("chitchat_active"), "Chitchat Active", 0xFF677489 },
        { QStringLiteral("chitchat active"), "Conversation", 0xFF2196F3 },
        { QStringLiteral("nurturing"), "Nurturing", 0xFFFF9500 }, { QStringLiteral("dormant"), "Closed", 0xFFDB0000 },
        { QString(), "", 0xFF677489 }, { std::nullopt, "", 0xFF677489 } };
    for (const auto& c : cases) {
        // A missing status has no text to print, so the trace names it with a marker.
        SCOPED_TRACE(c.status.value_or(QStringLiteral("<none>")).toStdString());
        const LeadStatusConfig config = linkedinStatusConfig(c.status);
        EXPECT_EQ(config.label, QString::fromUtf8(c.label));
        EXPECT_EQ(config.color.rgba(), c.color);
    }
    // Here the underscore form is the one that matches, the reverse of the groups above:
    // "meeting_booked" gives Journey and "meeting booked" gives no label. Changing the spelling
    // for one function does not carry over to the other.
    const struct {
        const char* status;
        const char* chat;
    } chats[] = { { "invite_sent", "Chat" }, { "INVITED", "Chat" }, { "connected", "Journey" },
        { "meeting_booked", "Journey" }, { "meeting booked", "" }, { "warmed", "" } };
    for (const auto& c : chats) {
        LinkedinLeadModel lead;
        lead.sdrStatus = QString::fromLatin1(c.status);
        EXPECT_EQ(linkedinChatLabel(lead), QString::fromLatin1(c.chat)) << c.status;
    }
    EXPECT_EQ(linkedinStatusChipLabel(QStringLiteral("messaged")), QStringLiteral("Messages"));
    // A status without a chip label of its own is shown as it came.
    EXPECT_EQ(linkedinStatusChipLabel(QStringLiteral("odd")), QStringLiteral("odd"));
    // The table cell uses a shorter wording than the full source label for the same source, so the
    // two functions are not interchangeable. An empty source shows a dash in the cell, and an
    // unknown one its raw text.
    EXPECT_EQ(linkedinSourceCellLabel(QStringLiteral("manual_inbound")), QStringLiteral("inbound"));
    EXPECT_EQ(linkedinSourceLabel(QStringLiteral("manual_inbound")), QStringLiteral("Manual Inbound"));
    EXPECT_EQ(linkedinSourceCellLabel(QString()), QStringLiteral("—"));
    EXPECT_EQ(linkedinSourceCellLabel(QStringLiteral("csv")), QStringLiteral("csv"));
}

// The lead is filled step by step: neither time gives an empty label, the last action alone gives
// the contact line, and a follow-up then replaces it although the last action is still set. Only
// the prefixes are checked, not how the date is written.
TEST(LinkedinLeadRecordTest, priorityLabelPrefersTheFollowUp)
{
    LinkedinLeadModel lead;
    EXPECT_EQ(linkedinPriorityLabel(lead), QString());
    lead.sdrLastActionAt = QStringLiteral("2026-03-05T10:00:00Z");
    EXPECT_TRUE(linkedinPriorityLabel(lead).startsWith(QStringLiteral("Last contacted : ")));
    lead.followUpAt = QStringLiteral("2026-03-09T10:00:00Z");
    EXPECT_TRUE(linkedinPriorityLabel(lead).startsWith(QStringLiteral("Follow up : ")));
}

// Times are listed as 10:02, 10:00, none, 10:00, 10:01. The untimed message borrows 10:00 from the
// one before it, which leaves three at 10:00, and these keep the server's order. Then come 10:01,
// with no text key and so an empty text, and 10:02.
TEST(LinkedinChatRecordTest, historyTakesItsTextKeysInOrderSortsOldestFirstAndKeepsUntimedInPlace)
{
    // The moment of reading is passed in, far from the message times, so a message that falls back
    // to it can be recognised exactly.
    const QDateTime readAt = QDateTime::fromString(QStringLiteral("2030-01-01T00:00:00Z"), Qt::ISODate);
    const auto history = linkedinChatHistory(R"({"messages": [
        {"id": 3, "content": "third", "is_me": "true", "created_at": "2026-03-05T10:02:00Z"},
        {"id": "a", "message": "first", "is_me": true, "created_at": "2026-03-05T10:00:00Z"},
        {"text": "no time"},
        {"message": "second", "text": "second-text", "is_me": 1, "created_at": "2026-03-05T10:00:00Z"},
        {"is_me": false, "created_at": "2026-03-05T10:01:00Z"}]})",
        readAt);
    ASSERT_TRUE(history);
    QStringList texts;
    QList<bool> mine;
    for (const LinkedInChatMessage& m : *history) {
        texts << m.text;
        mine << m.isMe;
    }
    // The message without a time keeps its place after the one the server
    // listed before it, and shows no time.
    EXPECT_EQ(texts, (QStringList { "first", "no time", "second-text", "", "third" }));
    // Only the JSON value true marks a message as one's own: the text "true" on "third" and the
    // number 1 on "second-text" do not. This is stricter than the lead's agent_paused, which
    // accepts the text.
    EXPECT_EQ(mine, (QList<bool> { true, false, false, false, false }));
    // The borrowed time is for sorting alone; hasTime stays false so that the label remains empty.
    EXPECT_EQ((*history)[1].createdAt, history->front().createdAt);
    EXPECT_FALSE((*history)[1].hasTime);
    EXPECT_EQ((*history)[1].timeLabel(), QString());
    EXPECT_TRUE(history->front().hasTime);
    EXPECT_EQ(history->front().id, QStringLiteral("a"));
    // Alone, or before every timed one, it takes the moment it was read, or
    // the first time after it.
    const auto untimedFirst = linkedinChatHistory(
        R"({"messages": [{"text": "a"}, {"text": "b", "created_at": "2026-03-05T10:00:00Z"}]})", readAt);
    ASSERT_TRUE(untimedFirst);
    EXPECT_EQ(untimedFirst->front().text, QStringLiteral("a"));
    // With nothing listed before it, the message takes the time of the one after it, and the tie
    // keeps it in front.
    EXPECT_EQ(untimedFirst->front().createdAt, untimedFirst->back().createdAt);
    const auto alone = linkedinChatHistory(R"({"messages": [{"text": "a"}]})", readAt);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->front().createdAt, readAt);
    // Refused in turn: a list at the top, a missing messages key, messages that are not a list, an
    // entry that is not an object, and text that is not JSON. Unlike a page of leads, one bad
    // entry refuses the whole history.
    for (const char* body : { "[]", "{}", R"({"messages": {}})", R"({"messages": [1]})", "nope" })
        EXPECT_FALSE(linkedinChatHistory(body)) << body;
}

// Three answers are read in turn: details inside next_task, details at the top level, and no
// usable next task.
TEST(LinkedinWorkerStatusTest, readsTheNextTaskWithItsFallbacks)
{
    auto s = LinkedinWorkerStatus::fromBytes(R"({"ui_state": "scheduled", "next_task": {"task_id": 9,
        "task_name": "sdr.send_invite", "seconds_remaining": "120", "eta_utc": "2026-03-05T10:00:00Z"},
        "all_pending": [{"task_id": "9"}, {"task_id": 10, "label": "Comment"}, 5, {"task_name": "sdr.like"}]})");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->hasNextTask());
    EXPECT_EQ(s->secondsRemaining, 120);
    // The body names no worker state, so this is the default.
    EXPECT_EQ(s->workerState, QStringLiteral("PENDING"));
    // Four entries are pending and two remain. The one with task_id "9" is the next task itself,
    // matched although one id is a text and the other a number, and the bare 5 is not a task.
    ASSERT_EQ(s->upNext.size(), 2);
    // A pending task is titled by its label, or by its task_name when it has none.
    EXPECT_EQ(s->upNext[0].title(), QStringLiteral("Comment"));
    EXPECT_EQ(s->upNext[1].title(), QStringLiteral("sdr.like"));
    // The next task's own title does not fall back to task_name: with neither a label nor a status
    // message it is a dash.
    EXPECT_EQ(s->taskTitle(), QStringLiteral("—"));

    s = LinkedinWorkerStatus::fromBytes(
        R"({"next_task": "none", "eta_utc": "2026-03-05T10:00:00Z", "seconds_remaining": 30, "status_message": "Soon"})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->uiState, QStringLiteral("Unknown"));
    // next_task is a text here, so the time and the seconds come from the top level of the answer,
    // and they are enough to count as a next task.
    EXPECT_TRUE(s->hasNextTask());
    EXPECT_EQ(s->secondsRemaining, 30);
    EXPECT_EQ(s->taskTitle(), QStringLiteral("Soon"));

    s = LinkedinWorkerStatus::fromBytes(R"({"ui_state": "idle", "seconds_remaining": "1.5", "eta_utc": "later",
        "all_pending": [{"task_id": 1}]})");
    ASSERT_TRUE(s);
    // "later" is not a time and "1.5" is not a whole number, so there is no next task and the
    // seconds are 0. The pending task stays in the list, as there is no next task for it to
    // repeat.
    EXPECT_FALSE(s->hasNextTask());
    EXPECT_EQ(s->secondsRemaining, 0);
    EXPECT_EQ(s->upNext.size(), 1);
    EXPECT_FALSE(LinkedinWorkerStatus::fromBytes("[]"));
}

// The countdown shows at most two units and drops the rest: 247 s is 4 × 60 + 7, so "4m 7s", while
// 3601 s is "1h 0m" with its last second left out. A time already past shows as "0s".
TEST(LinkedinWorkerStatusTest, countdownClockAndRing)
{
    using std::chrono::seconds;
    const struct {
        qint64 secs;
        const char* text;
    } cases[] = { { -5, "0s" }, { 0, "0s" }, { 42, "42s" }, { 247, "4m 7s" }, { 3600, "1h 0m" }, { 3900, "1h 5m" },
        { 3601, "1h 0m" } };
    for (const auto& c : cases)
        EXPECT_EQ(linkedin_monitor::countdown(seconds(c.secs)), QString::fromLatin1(c.text)) << c.secs;
    EXPECT_EQ(linkedin_monitor::clock(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 3))), QStringLiteral("09:05:03"));
    // The ring fills with the share of time gone by: 30 s left of 120 is 1 - 30/120 = 0.75.
    EXPECT_DOUBLE_EQ(linkedin_monitor::ringProgress(120, seconds(120)), 0.0);
    EXPECT_DOUBLE_EQ(linkedin_monitor::ringProgress(120, seconds(30)), 0.75);
    EXPECT_DOUBLE_EQ(linkedin_monitor::ringProgress(120, seconds(0)), 1.0);
    // A total of 0 gives an empty ring, with no division by it.
    EXPECT_DOUBLE_EQ(linkedin_monitor::ringProgress(0, seconds(0)), 0.0);
    // More time left than the total would give 1 - 50/10 = -4, so the result is held at 0.
    EXPECT_DOUBLE_EQ(linkedin_monitor::ringProgress(10, seconds(50)), 0.0);
}
