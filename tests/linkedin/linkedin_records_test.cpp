// The agent record's own reading rules, its written form and its copies.

#include "models/linkedin/linkedin_agent_model.h"

#include <gtest/gtest.h>

namespace {

// Parses a JSON text and reads an agent record from it, reporting any failure together with the
// text. The checks do not stop the test: on failure an empty object or a default record is used,
// so the caller's own expectations still run.
LinkedinAccountModel linkedinRead(const char* text)
{
    const auto o = json::parseObject(QByteArray(text));
    EXPECT_TRUE(o) << text;
    QString error;
    auto m = LinkedinAccountModel::fromJson(o.value_or(json::Object()), &error);
    EXPECT_TRUE(m) << text << " " << error.toStdString();
    return m.value_or(LinkedinAccountModel());
}

} // namespace

TEST(LinkedinRecordTest, flagsFollowTheirOwnRule)
{
    // True comes from the JSON flag, the text "true" in any case, and the integer 1. The rest
    // reads as false, including 1.0, which the parser holds as a floating-point number, and 2, so
    // this is not a test for non-zero.
    const struct {
        const char* value;
        bool expected;
    } cases[] = { { "true", true }, { "false", false }, { "\"TRUE\"", true }, { "\"True\"", true },
        { "\"yes\"", false }, { "1", true }, { "2", false }, { "0", false }, { "1.0", false }, { "null", false },
        { "[true]", false }, { "{}", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is pasted in as raw JSON, so the escaped quotes in the table decide whether it
        // is a text or a bare word.
        const QByteArray body = QByteArray("{\"id\": 1, \"is_active\": ") + c.value + "}";
        EXPECT_EQ(linkedinRead(body.constData()).isActive, c.expected);
    }
}

TEST(LinkedinRecordTest, integersAreReadFromTextButNeverFromFractions)
{
    // Even 25.0 gives 0, because a number written with a fraction is not rounded or converted. The
    // last row is 2^53 + 1, which a double cannot hold: a detour through double would end in 992
    // instead of 993.
    const struct {
        const char* value;
        qint64 expected;
    } cases[] = { { "25", 25 }, { "\"25\"", 25 }, { "25.0", 0 }, { "25.5", 0 }, { "\"25.0\"", 0 }, { "\"abc\"", 0 },
        { "null", 0 }, { "true", 0 }, { "-3", -3 }, { "\"9007199254740993\"", 9007199254740993LL } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray body = QByteArray("{\"id\": 1, \"daily_lead_cap\": ") + c.value + "}";
        EXPECT_EQ(linkedinRead(body.constData()).dailyLeadCap, c.expected);
    }
}

TEST(LinkedinRecordTest, missingKeysReadAsTheRuleEmptyValueNotTheDefault)
{
    // With nothing but an id, the two day counts read as 0, while a record built in code starts at
    // 7 and 14. The opening mode is the exception here, as a missing one still reads as "ai".
    const LinkedinAccountModel m = linkedinRead(R"({"id": 4})");
    EXPECT_EQ(m.commentMaxPostAgeDays, 0);
    EXPECT_EQ(m.inviteWithdrawAfterDays, 0);
    // QString compares a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(m.dailyEmailReportFrequency, QString());
    EXPECT_EQ(m.openingMode, QStringLiteral("ai"));
    EXPECT_FALSE(m.partner);
    EXPECT_FALSE(m.autopilotSearchConfig);
    // The constructor's defaults stay for records built in code.
    EXPECT_EQ(LinkedinAccountModel().commentMaxPostAgeDays, 7);
    EXPECT_EQ(LinkedinAccountModel().inviteWithdrawAfterDays, 14);
}

TEST(LinkedinRecordTest, textListsAreTrimmedUniqueAndWithoutEmptyEntries)
{
    // In icp_titles the second CEO equals the first once trimmed, the blank entries vanish, and 5
    // and null are skipped. That leaves two of seven entries.
    const LinkedinAccountModel m = linkedinRead(
        R"({"id": 1, "icp_titles": ["CEO", "  CEO ", "", "  ", "CTO", 5, null], "icp_industries": "Retail",
            "icps": [{"name": "A"}, "text", 3], "knowledge_base": [1], "stage_prompts": {"a": "b"}})");
    EXPECT_EQ(m.icpTitles, QStringList({ "CEO", "CTO" })); // a number is no title
    // A bare text is not wrapped into a list of one.
    EXPECT_TRUE(m.icpIndustries.isEmpty());
    // The text and the 3 are dropped and the one record stays. The size is asserted first because
    // front() on an empty list is undefined.
    ASSERT_EQ(m.icps.size(), 1u);
    EXPECT_TRUE(m.icps.front().is_object());
    EXPECT_TRUE(m.knowledgeBase.empty());
    EXPECT_EQ(m.stagePrompts.size(), 1u);
}

TEST(LinkedinRecordTest, textsModesPartnersAndDates)
{
    // Null and an empty text both fall back to "ai", just like a missing key.
    EXPECT_EQ(linkedinRead(R"({"id": 1, "opening_mode": null})").openingMode, QStringLiteral("ai"));
    EXPECT_EQ(linkedinRead(R"({"id": 1, "opening_mode": ""})").openingMode, QStringLiteral("ai"));
    EXPECT_EQ(linkedinRead(R"({"id": 1, "opening_mode": "template"})").openingMode, QStringLiteral("template"));
    // A number or a flag where a text belongs reads as missing: no agent
    // subtitled "12345", no stop keyword "12345".
    EXPECT_EQ(linkedinRead(R"({"id": 1, "agent_name": 5})").agentName, QString());
    // Of the four stop keywords, the number and the flag are skipped, and the trimmed " pricing "
    // makes the last one a repeat, so one is left. The numeric created_at is not taken as a
    // timestamp.
    const LinkedinAccountModel typed = linkedinRead(R"({"id": 1, "agent_name": "Scout", "linkedin_username": 12345,
        "company_name": true, "business_name": 2.5, "stop_after_keywords": [12345, " pricing ", false, "pricing"],
        "sleep_timezone": 1, "created_at": 20250301})");
    EXPECT_EQ(typed.agentName, QStringLiteral("Scout"));
    EXPECT_EQ(typed.linkedinUsername, QString());
    EXPECT_EQ(typed.companyName, QString());
    EXPECT_EQ(typed.businessName, QString());
    EXPECT_EQ(typed.stopKeywords, QStringList { QStringLiteral("pricing") });
    EXPECT_EQ(typed.sleepTimezone, QString());
    EXPECT_FALSE(typed.createdAt);
    // A list or record where a text belongs is no name, never its JSON.
    EXPECT_EQ(linkedinRead(R"({"id": 1, "agent_name": [1, {"a": 2}]})").agentName, QString());
    EXPECT_EQ(linkedinRead(R"({"id": 1, "agent_name": {"a": 2}})").agentName, QString());
    // An id given as text is still read as a number, while null leaves the partner unset instead
    // of turning it into 0.
    EXPECT_EQ(linkedinRead(R"({"id": 1, "partner": "12"})").partner, 12);
    EXPECT_FALSE(linkedinRead(R"({"id": 1, "partner": null})").partner);
    EXPECT_FALSE(linkedinRead(R"({"id": 1, "created_at": "not a date"})").createdAt);
    const auto at = linkedinRead(R"({"id": 1, "created_at": "2024-03-05T10:15:30Z"})").createdAt;
    ASSERT_TRUE(at);
    // The Z marks UTC, so the result must be this moment whatever time zone the machine uses.
    EXPECT_EQ(at->toUTC(), QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30), Qt::UTC));

    // The text is trimmed and its case ignored before it is matched, so " FULL " is found. Empty
    // and unknown texts end in openingOnly, the mode that sends less than full chitchat but still
    // opens.
    const struct {
        const char* text;
        LinkedinMessagingMode mode;
    } modes[] = { { " FULL ", LinkedinMessagingMode::fullChitchat },
        { "full_chitchat", LinkedinMessagingMode::fullChitchat }, { "none", LinkedinMessagingMode::noMessages },
        { "No_Messages", LinkedinMessagingMode::noMessages }, { "opening_dm", LinkedinMessagingMode::openingOnly },
        { "", LinkedinMessagingMode::openingOnly }, { "chatty", LinkedinMessagingMode::openingOnly } };
    for (const auto& c : modes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinkedinMessagingModeX::fromApi(QString::fromUtf8(c.text)), c.mode);
    }
}

TEST(LinkedinRecordTest, aSearchConfigOfAnotherKindFailsTheRecord)
{
    // Unlike a text or number of the wrong kind, which reads as missing, a search config that is
    // not an object makes fromJson fail and fill in the error.
    for (const char* value : { "\"x\"", "[]", "3" }) {
        SCOPED_TRACE(value);
        const QByteArray body = QByteArray("{\"id\": 1, \"autopilot_search_config\": ") + value + "}";
        QString error;
        // Calls fromJson directly because linkedinRead would report the expected failure as an
        // error.
        EXPECT_FALSE(LinkedinAccountModel::fromJson(*json::parseObject(body), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // The nested config follows the record's own rules: "40" becomes 40 and "true" becomes true.
    const LinkedinAccountModel m
        = linkedinRead(R"({"id": 1, "autopilot_search_config": {"job_title": "CEO", "max_results": "40",
            "auto_pipeline": "true"}})");
    ASSERT_TRUE(m.autopilotSearchConfig);
    EXPECT_EQ(m.autopilotSearchConfig->jobTitle, QStringLiteral("CEO"));
    EXPECT_EQ(m.autopilotSearchConfig->maxResults, 40);
    EXPECT_TRUE(m.autopilotSearchConfig->autoPipeline);
    // Joining the keys into one string checks names and order in a single comparison. All eleven
    // are written although the input set just three.
    std::string keys;
    for (const auto& k : m.autopilotSearchConfig->toJson())
        keys += std::string(k.key()) + ",";
    EXPECT_EQ(keys,
        "name,company,industry,keywords,location,job_title,max_results,source_type,auto_pipeline,network_distance,"
        "unipile_account_id,");
}

TEST(LinkedinRecordTest, leadCountsFollowTheIntegerRule)
{
    // The text "12" counts as 12, 3.0 breaks the integer rule and gives 0, and a stage that is not
    // in the record also gives 0.
    const LinkedinAccountModel m
        = linkedinRead(R"({"id": 1, "lead_counts": {"queued": "12", "invited": 3.0, "connected": 4}})");
    EXPECT_EQ(m.getLeadCount(QStringLiteral("queued")), 12);
    EXPECT_EQ(m.getLeadCount(QStringLiteral("invited")), 0);
    EXPECT_EQ(m.getLeadCount(QStringLiteral("connected")), 4);
    EXPECT_EQ(m.getLeadCount(QStringLiteral("replied")), 0);
}

TEST(LinkedinRecordTest, theWrittenFormHasItsFiftySevenKeysInOrder)
{
    // The input also holds keys that toJson must leave out: the id, the business and partner
    // names, both timestamps, the lead counts and the time of the last report.
    const LinkedinAccountModel m = linkedinRead(
        R"({"id": 9, "business_name": "B", "partner_name": "P", "created_at": "2024-01-01T00:00:00Z",
            "updated_at": "2024-01-01T00:00:00Z", "lead_counts": {"queued": 1},
            "daily_email_report_last_sent_at": "x", "agent_name": "Ann", "sleep_start_hour": 0,
            "daily_lead_cap": 250})");
    const json::Object out = m.toJson();
    std::vector<std::string> keys;
    for (const auto& k : out)
        keys.emplace_back(k.key());
    const std::vector<std::string> expected { "business_record", "partner", "agent_name", "unipile_account_id",
        "linkedin_username", "linkedin_provider_id", "agent_avatar_url", "comment_tone", "icp_titles", "icp_industries",
        "monitored_pages", "daily_invite_limit", "daily_comment_limit", "daily_message_limit", "daily_lead_cap",
        "comment_max_post_age_days", "invite_withdraw_after_days", "auto_generate_enabled", "auto_invite_enabled",
        "autopilot_search_config", "auto_posting_config", "auto_comment_enabled", "auto_reply_enabled",
        "messaging_mode", "opening_mode", "opening_template_text", "send_invite_with_note", "like_before_invite",
        "handle_new_invitations", "handle_non_lead_messages", "auto_cleanup_stale_invites", "sleep_time_enabled",
        "sleep_start_hour", "sleep_end_hour", "sleep_timezone", "allowed_languages", "is_active", "persona_text",
        "custom_directions", "agent_purpose", "conversion_events", "stop_after_keywords", "inclusion_keywords",
        "exclusion_keywords", "web_links", "company_name", "product_description", "meeting_link", "value_proposition",
        "target_audience", "company_website", "knowledge_base", "icps", "stage_prompts", "daily_email_report_enabled",
        "daily_email_report_recipients", "daily_email_report_frequency" };
    EXPECT_EQ(keys.size(), 57u);
    EXPECT_EQ(keys, expected);
    // Unset optional values are written as null and keep their place in the order; they are not
    // omitted.
    EXPECT_TRUE(out.at("partner").is_null());
    EXPECT_TRUE(out.at("autopilot_search_config").is_null());
    EXPECT_EQ(out.at("daily_lead_cap").as_int64(), 250);
    // Midnight is a real hour, so 0 has to be written as it is and not treated as unset.
    EXPECT_EQ(out.at("sleep_start_hour").as_int64(), 0);
}

TEST(LinkedinRecordTest, copyWithChangesOnlyWhatItIsGiven)
{
    const LinkedinAccountModel m = linkedinRead(R"({"id": 3, "agent_name": "Ann", "is_active": false,
        "lead_counts": {"queued": 2}, "autopilot_search_config": {"name": "x"}, "daily_invite_limit": 5})");
    // A field left alone in the change set means "keep", so the copy takes just isActive from it
    // and the remaining values from the original.
    LinkedinAccountChanges c;
    c.isActive = true;
    const LinkedinAccountModel on = m.copyWith(c);
    EXPECT_TRUE(on.isActive);
    EXPECT_EQ(on.id, 3);
    EXPECT_EQ(on.agentName, QStringLiteral("Ann"));
    EXPECT_EQ(on.getLeadCount(QStringLiteral("queued")), 2);
    EXPECT_EQ(on.autopilotSearchConfig, m.autopilotSearchConfig);
    EXPECT_EQ(on.dailyInviteLimit, 5);
    // The copy is a separate record, and the one it was made from stays paused.
    EXPECT_FALSE(m.isActive);
    LinkedinAccountChanges limits;
    // Zero is a change too. Setting the limit to 0 must differ from leaving it unset, or the old 5
    // would come back.
    limits.dailyInviteLimit = 0;
    limits.icpTitles = QStringList { "CFO" };
    // Built from the first copy, so the earlier switch to active has to survive the second round
    // of changes.
    const LinkedinAccountModel edited = on.copyWith(limits);
    EXPECT_EQ(edited.dailyInviteLimit, 0);
    EXPECT_EQ(edited.icpTitles, QStringList { "CFO" });
    EXPECT_TRUE(edited.isActive);
}
