// The campaign endpoints of the stand-in through CampaignService.

#include "campaigns_fixture.h"

#include "models/campaign/campaign_model.h"
#include "service/campaign_service.h"

using testing_support::await;

namespace {

// Drives CampaignService against the seeded endpoints and checks the replies it gets back. Each
// test awaits a service call, looks at the status of the reply and then parses its body with the
// campaign models, so that routes, queries and parsing are exercised together. The expected
// numbers, such as 45 campaigns or 25 recipients, come from the seed data and must change with it.
// This helper reports a failed reply or an unreadable page without stopping, and returns a default
// page, so callers that loop over rows first assert that there are some.
CampaignModel campaignPageOf(const EndpointReply& r)
{
    EXPECT_TRUE(r.ok()) << r.body.toStdString();
    QString error;
    auto page = CampaignModel::fromBytes(r.body, &error);
    EXPECT_TRUE(page) << error.toStdString();
    return page.value_or(CampaignModel());
}

// Falls back to an empty string when the body is not an object, or when its message is missing or
// not text. Comparing the result with the expected wording then fails plainly instead of crashing.
// The pointer looks into the parsed object, which has to stay alive until the text is copied out.
QString campaignMessageOf(const QByteArray& body)
{
    const auto o = json::parseObject(body);
    const json::Value* m = o ? o->if_contains("message") : nullptr;
    return m && m->is_string() ? json::toQString(m->get_string()) : QString();
}

} // namespace

TEST_F(CampaignsTest, theSeedListsBothChannelsAndManyWordingsInPages)
{
    const CampaignService service;
    // Asks for 100 rows, more than the 45 there are, so the sets gathered below are not limited to
    // a short first page.
    const CampaignModel first = campaignPageOf(await(service.list({ { "page_size", "100" } })));
    EXPECT_EQ(first.count, 45);
    QSet<QString> statuses, types;
    bool withoutTemplate = false, withoutStats = false;
    for (const Campaign& c : first.results) {
        statuses.insert(c.campaignStatus);
        types.insert(c.campaignType);
        // One row without the nested record is enough to set the flag, and later rows cannot clear
        // it.
        withoutTemplate |= !c.messageTemplateInfo;
        withoutStats |= !c.recipientStats;
        EXPECT_EQ(c.sourceModelName, QStringLiteral("Contact"));
    }
    // The statuses are compared as sent, in mixed case and with an empty one among them, so the
    // seed keeps giving the screens the uneven wording they must handle.
    EXPECT_TRUE(statuses.contains(QStringLiteral("in_progress")) && statuses.contains(QStringLiteral("PAUSED"))
        && statuses.contains(QStringLiteral("Done")) && statuses.contains(QString()));
    EXPECT_EQ(types, (QSet<QString> { "BULK_EMAIL", "BULK_WHATSAPP" }));
    EXPECT_TRUE(withoutTemplate && withoutStats);
    // 45 rows in pages of 20 split into 20, 20 and 5, so page 3 is the short last one and has no
    // next.
    const CampaignModel last = campaignPageOf(await(service.list({ { "page", "3" }, { "page_size", "20" } })));
    EXPECT_EQ(last.results.size(), 5);
    EXPECT_FALSE(last.hasNext());
}

TEST_F(CampaignsTest, filtersAndSearchNarrowTheList)
{
    const CampaignService service;
    const CampaignModel whatsapp = campaignPageOf(await(service.list({ { "campaign_type", "BULK_WHATSAPP" },
        { "campaign_status", "COMPLETED,IN_PROGRESS" }, { "page_size", "100" } })));
    // Without this check an empty reply would pass, since the loop would have nothing to test.
    ASSERT_FALSE(whatsapp.results.isEmpty());
    for (const Campaign& c : whatsapp.results) {
        EXPECT_EQ(c.campaignType, QStringLiteral("BULK_WHATSAPP"));
        // The filter names COMPLETED, yet rows worded DONE belong to it too, and the seed varies
        // in case, so the status is raised to upper case before comparing.
        const QString s = c.campaignStatus.toUpper();
        EXPECT_TRUE(s == u"COMPLETED" || s == u"DONE" || s == u"IN_PROGRESS") << s.toStdString();
    }
    const CampaignModel found = campaignPageOf(await(service.list({ { "search", "stock alert" } })));
    ASSERT_FALSE(found.results.isEmpty());
    // The search text is in lower case while this comparison is case-sensitive, so a match shows
    // that the search ignores case.
    for (const Campaign& c : found.results)
        EXPECT_TRUE(c.campaignName.contains(QStringLiteral("Stock Alert")));
    // Has to come before the next list call, which would put another query on the same path. The
    // space must be sent as %20, not as a plus sign.
    EXPECT_EQ(lastRawQuery("/campaigns/"), QStringLiteral("search=stock%20alert"));
    const CampaignModel ending = campaignPageOf(
        await(service.list({ { "closed_date_after", "2025-02-01" }, { "closed_date_before", "2025-02-28" } })));
    ASSERT_FALSE(ending.results.isEmpty());
    EXPECT_LT(ending.count, 45);
    const CampaignModel otherBusiness
        = campaignPageOf(await(service.list({ { "business", "Meridian" }, { "page_size", "100" } })));
    EXPECT_EQ(otherBusiness.count, 0);
    // A date that cannot be read is refused as a bad request instead of being ignored, which would
    // return an unfiltered list.
    EXPECT_TRUE(await(service.list({ { "closed_date_after", "soon" } })).badRequest());
}

TEST_F(CampaignsTest, detailRecipientsAndSummaryOfOneCampaign)
{
    const CampaignService service;
    const EndpointReply detail = await(service.details(3));
    ASSERT_TRUE(detail.ok());
    const auto c = Campaign::fromBytes(detail.body);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalRecipients, 25);
    // Of the 25 recipients the first page takes 20, leaving 5 and therefore a next page.
    const EndpointReply page = await(service.recipients(3, { { "page", "1" }, { "page_size", "20" } }));
    ASSERT_TRUE(page.ok());
    const auto recipients = CampaignRecipientsResponse::fromBytes(page.body);
    ASSERT_TRUE(recipients);
    EXPECT_EQ(recipients->results.size(), 20);
    EXPECT_TRUE(recipients->hasNext());
    const auto summary = CampaignSummary::fromBytes(await(service.recipientsSummary(3)).body);
    ASSERT_TRUE(summary);
    // The summary reader accepts missing keys, so parsing alone proves little; the total, equal to
    // the one in the details, is what shows the right reply came back.
    EXPECT_EQ(summary->recipientStats.total, 25);
    // A campaign of business 2 is not there for business 1.
    EXPECT_TRUE(await(service.details(47)).notFound());
    EXPECT_TRUE(await(service.recipients(47, {})).notFound());
}

TEST_F(CampaignsTest, savesAreRefusedWithAMessageForWhatARealServerWouldRefuse)
{
    const CampaignService service;
    // Builds a fresh valid body on each call, so a value spoiled for one refusal does not carry
    // over into the next or into the create that must succeed. The local and GMT times agree:
    // 09:00 at +05:30 is 03:30 GMT.
    auto body = [] {
        return json::Object { { "campaign_name", "Autumn" }, { "campaign_type", "BULK_EMAIL" },
            { "source_model_name", "Contact" }, { "message_template", 1 }, { "list_id", 1 }, { "description", "" },
            { "start_datetime", "2026-03-10T09:00:00.000+0530" }, { "end_datetime", "2026-03-12T09:00:00.000+0530" },
            { "start_datetime_gmt", "2026-03-10T03:30:00.000Z" }, { "end_datetime_gmt", "2026-03-12T03:30:00.000Z" },
            { "time_zone",
                json::Object { { "value", "Asia/Kolkata" }, { "label", "x" }, { "offset", 5.5 }, { "abbrev", "IST" },
                    { "altName", "India Standard Time" } } },
            { "time_span_type", "MINUTES" }, { "time_span_start_range", 1 }, { "time_span_end_range", 3 } };
    };
    struct Refusal {
        const char* key;
        json::Value value;
        const char* message;
    };
    // Each row spoils one key of a valid body, so the message can only be about that key. In the
    // last row just the GMT end moves, to the day before the start, while the local end stays two
    // days after it; the refusal therefore rests on the GMT value.
    const Refusal refusals[] = {
        { "list_id", 25, "Contact list not found." }, // a list of business 2
        { "message_template", 62, "Message template not found." }, // of business 2
        { "message_template", 4, "Message template not found." }, // a WhatsApp template
        { "time_zone", json::Object { { "value", "Mars/Base" }, { "offset", "x" } }, "Invalid time zone." },
        { "end_datetime_gmt", "2026-03-09T03:30:00.000Z", "End date must be after the start date." },
    };
    for (const Refusal& r : refusals) {
        json::Object b = body();
        b[r.key] = r.value;
        const EndpointReply answer = await(service.create(std::move(b)));
        EXPECT_TRUE(answer.badRequest()) << r.key;
        EXPECT_EQ(campaignMessageOf(answer.body), QString::fromLatin1(r.message)) << r.key;
    }
    const EndpointReply created = await(service.create(body()));
    ASSERT_EQ(created.status, 201) << created.body.toStdString();
    ASSERT_TRUE(created.ok());
    const auto c = Campaign::fromBytes(created.body);
    ASSERT_TRUE(c);
    // Its recipients are scheduled from its start on, in its window.
    const auto recipients = CampaignRecipientsResponse::fromBytes(
        await(service.recipients(c->id, { { "page", "1" }, { "page_size", "20" } })).body);
    ASSERT_TRUE(recipients);
    ASSERT_FALSE(recipients->results.isEmpty());
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-03-10T03:30:00Z"), Qt::ISODate);
    const QDateTime end = QDateTime::fromString(QStringLiteral("2026-03-12T03:30:00Z"), Qt::ISODate);
    for (const auto& r : recipients->results) {
        // A missing time becomes an empty string, which parses to an invalid date and fails the
        // check below. Both bounds are exclusive, so a message set for exactly the start or the
        // end fails as well.
        const QDateTime at = QDateTime::fromString(r.scheduledTime.value_or(QString()), Qt::ISODateWithMs);
        EXPECT_TRUE(at.isValid() && at > start && at < end) << r.scheduledTime.value_or(QString()).toStdString();
    }
    // Sends the name alone, so a patch must be accepted without the other fields that a create
    // carries.
    const EndpointReply patched = await(service.patch(c->id, json::Object { { "campaign_name", "Autumn 2" } }));
    ASSERT_TRUE(patched.ok());
    EXPECT_EQ(Campaign::fromBytes(patched.body)->campaignName, QStringLiteral("Autumn 2"));
    // Removal follows the patch because the patch needs the record; the lookup after it must then
    // find nothing.
    EXPECT_TRUE(await(service.remove(c->id)).ok());
    EXPECT_TRUE(await(service.details(c->id)).notFound());
    // A running campaign cannot be deleted.
    EXPECT_TRUE(await(service.remove(1)).badRequest());
}
