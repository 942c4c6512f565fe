// The campaign readers: tolerant scalars, strict nesting, toJson in order.

#include "models/campaign/campaign_model.h"

#include <gtest/gtest.h>

namespace {

// Checks how the campaign records read JSON and write it back. Each test hands literal text to
// fromJson or fromBytes, which give back an optional, empty when the input is refused, and then
// looks at the fields or at the keys toJson emits. Scalars of an unexpected kind fall back to a
// default, while a nested object or list of the wrong kind refuses the whole record. This helper
// parses the literals for the fromJson tests; a bad literal is reported as a failure and the test
// goes on with an empty object.
json::Object campaignObject(const char* text)
{
    QString error;
    auto o = json::parseObject(QByteArray(text), &error);
    EXPECT_TRUE(o) << error.toStdString();
    return o.value_or(json::Object());
}

} // namespace

TEST(CampaignRecords, scalarsAreReadByTheirRules)
{
    struct Case {
        const char* json;
        qint64 id;
        std::optional<qint64> start, end;
        QString name;
    };
    // Text digits count as numbers, so "12" gives 12, but a fractional-form number does not: 7.0
    // gives id 0 and 2.5 leaves the range unset. An id that cannot be read becomes 0, whereas an
    // optional range becomes nullopt, so "x" is not mistaken for a real 0. A number given for a
    // name is kept as its text.
    const Case cases[] = {
        { R"({"id": "12", "time_span_start_range": "5", "time_span_end_range": "x"})", 12, 5, std::nullopt, "" },
        { R"({"id": 7.0, "campaign_name": 5})", 0, std::nullopt, std::nullopt, "5" },
        { R"({"id": 3, "time_span_start_range": null, "time_span_end_range": 9, "campaign_name": "A"})", 3,
            std::nullopt, 9, "A" },
        { R"({"id": true, "time_span_start_range": 2.5})", 0, std::nullopt, std::nullopt, "" },
        { R"({"id": 1e300})", 0, std::nullopt, std::nullopt, "" },
    };
    for (const Case& c : cases) {
        const auto campaign = Campaign::fromJson(campaignObject(c.json));
        // Stops before an empty optional is dereferenced below. It also ends the test, so the
        // cases after a refused one are not run.
        ASSERT_TRUE(campaign) << c.json;
        EXPECT_EQ(campaign->id, c.id) << c.json;
        EXPECT_EQ(campaign->timeSpanStartRange, c.start) << c.json;
        EXPECT_EQ(campaign->timeSpanEndRange, c.end) << c.json;
        EXPECT_EQ(campaign->campaignName, c.name) << c.json;
    }
}

TEST(CampaignRecords, nestedValuesOfAnotherKindFailTheRecordAndThePage)
{
    const char* failing[] = {
        R"({"id": 1, "message_template_info": "x"})",
        R"({"id": 1, "recipient_stats": [1]})",
    };
    for (const char* text : failing) {
        // Declared inside the loop so that a message left by the first text cannot satisfy the
        // check for the second.
        QString error;
        EXPECT_FALSE(Campaign::fromJson(campaignObject(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty());
    }
    // Strictness reaches through the page: one row with a number for its stats refuses all of the
    // results, as does a row that is not an object.
    EXPECT_FALSE(CampaignModel::fromBytes(R"({"results": [{"id": 1, "recipient_stats": 3}]})"));
    EXPECT_FALSE(CampaignModel::fromBytes(R"({"results": [5]})"));
    EXPECT_FALSE(CampaignModel::fromBytes(R"({"results": {}})"));
    // The results here are valid, so the refusal comes from stats being a list instead of an
    // object. The next line has the reverse mix-up, an object where the breakdown needs a list.
    EXPECT_FALSE(CampaignRecipientsResponse::fromBytes(R"({"results": [], "stats": []})"));
    EXPECT_FALSE(CampaignRecipientsResponse::fromBytes(R"({"model_breakdown": {}})"));
    EXPECT_FALSE(CampaignRecipientsResponse::fromBytes(R"({"results": [{"recipient_details": 1}]})"));
    EXPECT_FALSE(CampaignSummary::fromBytes(R"({"recipient_stats": 4})"));
    EXPECT_FALSE(CampaignSummary::fromBytes(R"({"latest_execution": []})"));
}

TEST(CampaignRecords, absentNestedValuesAreWrittenAsNullInKeyOrder)
{
    // A missing key and an explicit null must read alike, so both texts run through the same
    // expectations.
    for (const char* text :
        { R"({"id": 4})", R"({"id": 4, "message_template_info": null, "recipient_stats": null})" }) {
        const auto c = Campaign::fromJson(campaignObject(text));
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->messageTemplateInfo);
        EXPECT_FALSE(c->recipientStats);
        const json::Object o = c->toJson();
        std::string keys;
        for (const auto& m : o)
            keys += std::string(m.key()) + ",";
        // The whole string is compared, so a reordered, added or dropped key fails. Unset
        // description and end_datetime are left out altogether, unlike the two nested records,
        // whose keys stay with null values.
        EXPECT_EQ(keys,
            "id,campaign_name,campaign_type,campaign_status,source_model_name,list_name,start_datetime,"
            "start_datetime_gmt,time_span_start_range,time_span_end_range,time_span_type,execution_count,"
            "last_executed_at,total_recipients,message_template_info,recipient_stats,created_on,updated_at,");
        EXPECT_TRUE(o.at("message_template_info").is_null());
        EXPECT_TRUE(o.at("recipient_stats").is_null());
    }
}

TEST(CampaignRecords, aFullCampaignKeepsDescriptionEndAndNestedRecords)
{
    // The line breaks in this literal fall between JSON tokens, where they count as white space;
    // one inside a quoted value would make the text invalid.
    const auto c = Campaign::fromJson(campaignObject(R"({"id": 9, "campaign_name": "Spring", "campaign_type":
        "BULK_WHATSAPP", "description": "For all", "end_datetime": "2025-03-20T10:00:00Z", "list_name": "VIP",
        "message_template_info": {"id": "3", "template_name": "Hi", "template_body": "<b>x</b>"},
        "recipient_stats": {"pending": "2", "delivered": 5, "failed": 1.0}})"));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isWhatsapp());
    EXPECT_EQ(c->description, QStringLiteral("For all"));
    EXPECT_EQ(c->endDatetime, QStringLiteral("2025-03-20T10:00:00Z"));
    ASSERT_TRUE(c->messageTemplateInfo);
    EXPECT_EQ(c->messageTemplateInfo->id, 3);
    EXPECT_EQ(c->messageTemplateInfo->templateBody, QStringLiteral("<b>x</b>"));
    ASSERT_TRUE(c->recipientStats);
    // The pending count "2" is read from text and delivered is a plain 5, but failed is written
    // 1.0 and so reads as 0, by the same rule as the id above.
    EXPECT_EQ(*c->recipientStats, (RecipientStats { 2, 0, 5, 0 }));
    const json::Object round = c->toJson();
    EXPECT_EQ(round.at("description"), "For all");
    // Reading the written form again must give an equal record, so whatever the comparison covers
    // has to survive toJson, including values that first arrived as text.
    const auto again = Campaign::fromJson(round);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *c);
    std::string infoKeys;
    // Only three of these keys were in the input. Unlike description on the campaign, unset
    // template fields are still written.
    for (const auto& m : c->messageTemplateInfo->toJson())
        infoKeys += std::string(m.key()) + ",";
    EXPECT_EQ(infoKeys, "id,template_name,template_type,template_status,template_subject,template_body,created_on,");
}

TEST(CampaignRecords, recipientsAndSummaryReadTheirPages)
{
    // A page without results is an empty list, not an error; only results of the wrong kind are
    // refused.
    const auto empty = CampaignRecipientsResponse::fromBytes(R"({"count": 0})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->results.isEmpty());
    // Any non-empty next, even "n", is enough for hasNext here, and the text given for is_removed
    // does not make the row fail.
    const auto page = CampaignRecipientsResponse::fromBytes(R"({"next": "n", "stats": {"total": 2},
        "model_breakdown": [{"model_name": "Contact", "total": 4}],
        "results": [{"id": "8", "recipient_name": "Ana", "message_status": "SENT", "is_removed": "no"}]})");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hasNext());
    ASSERT_EQ(page->results.size(), 1);
    EXPECT_EQ(page->results[0].id, 8);
    EXPECT_EQ(page->results[0].messageStatus, QStringLiteral("SENT"));
    const auto summary = CampaignSummary::fromBytes(R"({"campaign_id": 1})");
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->campaignStatus.isEmpty());
    // With no recipient_stats key the summary holds default counts instead of an unset value, so
    // callers have no optional to test.
    EXPECT_EQ(summary->recipientStats, SummaryRecipientStats());
    const auto full = CampaignSummary::fromBytes(
        R"({"campaign_status": "Done", "recipient_stats": {"total": "10", "delivered": 7, "failed": 2, "pending": 1}})");
    ASSERT_TRUE(full);
    // The members run total, pending, delivered, failed, which differs from the order in the text.
    // The four counts are all different, so a swapped pair would show.
    EXPECT_EQ(full->recipientStats, (SummaryRecipientStats { 10, 1, 7, 2 }));
}
