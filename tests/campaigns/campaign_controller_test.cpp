// The campaign list, detail and setup controllers against the stand-in.

#include "campaigns_fixture.h"
#include "../support/time_zone.h"

#include "controller/campaigns/add_edit_campaign_controller.h"
#include "controller/campaigns/campaign_controller.h"
#include "controller/campaigns/campaign_detail_controller.h"
#include "service/campaign_service.h"

#include <QTimeZone>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Registers a controller with the service locator, which takes ownership, and hands back a plain
// pointer for the test to use. Nothing here calls a fetch, so the wait below depends on
// registration setting off the first load. A timeout is recorded as a failure, but the pointer is
// still returned.
CampaignController* newCampaignList()
{
    auto* c = core::ServiceLocator::instance().put(std::make_unique<CampaignController>());
    // Both conditions are needed: isLoading is also false before a load has begun, so only rows on
    // hand show that the first answer has been taken in.
    EXPECT_TRUE(
        spinUntil([c] { return !c->campaigns.state.isLoading.peek() && !c->campaigns.state.rows.peek().isEmpty(); }));
    return c;
}

// Deletes campaigns that are not running until `left` of business 1 remain.
void keepCampaigns(int left)
{
    // ASSERT_ macros only compile in a function returning void, and a failure here leaves this
    // helper alone; the calling test carries on. The single page of 100 is the whole supply of
    // candidates for deletion.
    const CampaignService service;
    const auto page = CampaignModel::fromBytes(await(service.list({ { "page_size", "100" } })).body);
    ASSERT_TRUE(page);
    // Starts from the server's own count rather than the number of rows received, and drops by one
    // only for a delete that was accepted. A refused campaign is passed over, and the loop goes on
    // to the next row.
    qint64 count = page->count;
    for (const Campaign& c : page->results) {
        if (count <= left)
            break;
        if (await(service.remove(c.id)).ok())
            --count;
    }
    // Fails when too few rows could be deleted, or when there were fewer than `left` to begin
    // with, since this helper can only shrink the list.
    ASSERT_EQ(count, left);
}

} // namespace

TEST_F(CampaignsTest, aFullPageOfTwentyPromisesMoreAndNineteenDoNot)
{
    // With 20 rows a page, 40 campaigns fill the second page exactly, so another page is still
    // promised. With 39 the second page holds 19, and that short page ends the list.
    struct Case {
        int total;
        bool moreAfterSecond;
    };
    for (const Case& k : { Case { 40, true }, Case { 39, false } }) {
        // The data is restored before each case because the previous round deleted campaigns.
        server().resetData();
        keepCampaigns(k.total);
        // This controller lives on the stack and is not put in the locator, so the test decides
        // when each page is fetched.
        CampaignController c;
        await(c.fetchCampaigns());
        EXPECT_EQ(c.campaigns.state.rows.peek().size(), 20);
        EXPECT_TRUE(c.campaigns.state.hasMore.peek());
        EXPECT_EQ(lastRawQuery("/campaigns/"), QStringLiteral("ordering=-created_on&page_size=20&page=1"));
        // Passing true asks for the next page and appends it: the page number becomes 2 and the
        // rows grow from 20 to the full total instead of being replaced.
        await(c.fetchCampaigns(true));
        EXPECT_EQ(c.campaigns.state.page.peek(), 2);
        EXPECT_EQ(c.campaigns.state.rows.peek().size(), k.total);
        EXPECT_EQ(c.campaigns.state.hasMore.peek(), k.moreAfterSecond) << k.total;
        // The page after a full last page does not exist: the list is
        // complete, which is no failure.
        await(c.fetchCampaigns(true));
        EXPECT_TRUE(c.campaigns.state.error.peek().isEmpty());
        EXPECT_FALSE(c.campaigns.state.hasMore.peek());
        EXPECT_EQ(c.campaigns.state.rows.peek().size(), k.total);
    }
}

TEST_F(CampaignsTest, quickKeystrokesSendOneSearch)
{
    CampaignController* c = newCampaignList();
    // Counted after the first load has settled, so the difference measured below comes from the
    // search alone.
    const int before = calls("/campaigns/");
    c->onSearchChanged(QStringLiteral("ab"));
    c->onSearchChanged(QStringLiteral("Stock"));
    ASSERT_TRUE(spinUntil([&] { return calls("/campaigns/") > before && !c->campaigns.state.isLoading.peek(); }));
    // Waiting for outstanding answers gives a second request the chance to show up before the
    // count is compared; without it, a late one could go unnoticed.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/campaigns/"), before + 1);
    // The one request carries the last text typed; the earlier "ab" is dropped rather than queued.
    EXPECT_EQ(lastQuery("/campaigns/").queryItemValue("search"), QStringLiteral("Stock"));
    ASSERT_FALSE(c->campaigns.state.rows.peek().isEmpty());
    for (const Campaign& row : c->campaigns.state.rows.peek())
        EXPECT_TRUE(row.campaignName.contains(QStringLiteral("Stock")));
}

TEST_F(CampaignsTest, aSearchTypedDuringAFirstPageLoadIsSentAndWins)
{
    CampaignController c;
    // The first load is started but not awaited, so it is still in flight when the search text
    // changes. The isLoading check proves the overlap the test depends on.
    auto first = c.fetchCampaigns();
    ASSERT_TRUE(c.campaigns.state.isLoading.peek());
    c.campaigns.state.searchText = QStringLiteral("Stock Alert");
    auto second = c.fetchCampaigns();
    // The newer fetch is awaited first and the older one after it, so both have finished before
    // the rows are checked. An older, unfiltered answer must not overwrite the search result,
    // whichever order the answers arrive in.
    await(std::move(second));
    await(std::move(first));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_FALSE(c.campaigns.state.isLoading.peek());
    ASSERT_FALSE(c.campaigns.state.rows.peek().isEmpty());
    for (const Campaign& row : c.campaigns.state.rows.peek())
        EXPECT_TRUE(row.campaignName.contains(QStringLiteral("Stock Alert"))) << row.campaignName.toStdString();
    EXPECT_LT(c.campaigns.state.total.peek(), 45);
}

TEST_F(CampaignsTest, filterStatesBecomeChipsAndQueryKeys)
{
    // Each case fills filter fields on a fresh controller and gives the chips and the query tail
    // expected from them. The two orders are independent: the last case lists the business chip
    // first, while its query starts with campaign_status.
    struct Case {
        std::function<void(CampaignController&)> set;
        QStringList chips;
        QString query; // after the paging keys
    };
    const Case cases[] = {
        { [](CampaignController&) {}, {}, "" },
        { [](CampaignController& c) { c.filterNameController.setText(QStringLiteral("  Spring & Co ")); },
            { "campaign_name=Spring & Co" }, "&campaign_name=Spring%20%26%20Co" },
        { [](CampaignController& c) {
             // Several values of one filter give one chip each but share a single query key,
             // joined by a comma that is encoded as %2C. A range with only a start date keeps the
             // dash in its chip and sends only closed_date_after.
             c.selectedTypes.assign({ "BULK_EMAIL", "BULK_WHATSAPP" });
             c.filterStartDate = QDate(2025, 3, 7);
         },
            { "type=BULK_EMAIL", "type=BULK_WHATSAPP", "closed_date=2025-03-07 - " },
            "&campaign_type=BULK_EMAIL%2CBULK_WHATSAPP&closed_date_after=2025-03-07" },
        { [](CampaignController& c) {
             c.selectedStatuses.assign({ "PENDING" });
             c.filterBusinessController.setText(QStringLiteral("Harbor"));
             c.filterPartnerController.setText(QStringLiteral("Luis"));
             c.filterEndDate = QDate(2025, 4, 1);
         },
            { "business=Harbor", "partner=Luis", "status=PENDING", "closed_date= - 2025-04-01" },
            "&campaign_status=PENDING&business=Harbor&partner=Luis&closed_date_before=2025-04-01" },
    };
    for (const Case& k : cases) {
        CampaignController c;
        k.set(c);
        c.calculateAppliedFilters();
        QStringList chips;
        for (const AppliedFilter& f : c.appliedFilters.peek())
            chips << f.key + QLatin1Char('=') + f.label;
        EXPECT_EQ(chips, k.chips);
        const QString url = CampaignService::listUrl(c.listQuery(1, {}));
        // Matching the end of the URL leaves the base address out of the comparison, yet still
        // catches an extra key after the expected ones. For the first case it shows that unset
        // filters add nothing.
        EXPECT_TRUE(url.endsWith(QStringLiteral("?ordering=-created_on&page_size=20&page=1") + k.query))
            << url.toStdString();
    }
    CampaignController c;
    c.selectedStatuses.assign({ "PENDING", "COMPLETED" });
    c.calculateAppliedFilters();
    // Without a value, removing a filter that holds several choices changes nothing. Naming the
    // value takes out that one choice and leaves the other.
    c.removeAppliedFilter(QStringLiteral("status"));
    EXPECT_EQ(c.selectedStatuses.peek().size(), 2);
    c.removeAppliedFilter(QStringLiteral("status"), QStringLiteral("PENDING"));
    EXPECT_EQ(c.selectedStatuses.peek(), QStringList { "COMPLETED" });
    // The chips follow the removal by themselves; calculateAppliedFilters is not called again
    // here.
    EXPECT_EQ(c.appliedFilters.peek().size(), 1);
    EXPECT_EQ(c.typeOptions, (QStringList { "BULK_EMAIL", "BULK_WHATSAPP" }));
    EXPECT_EQ(c.statusOptions, (QStringList { "PENDING", "IN_PROGRESS", "COMPLETED" }));
}

TEST_F(CampaignsTest, filtersReachTheServer)
{
    CampaignController* c = newCampaignList();
    c->selectedTypes.assign({ "BULK_WHATSAPP" });
    // Assigning the types is followed by an explicit refresh, and awaiting it makes sure that the
    // rows and the total below belong to the filtered answer.
    await(c->refreshCampaigns());
    EXPECT_EQ(lastQuery("/campaigns/").queryItemValue("campaign_type"), QStringLiteral("BULK_WHATSAPP"));
    ASSERT_FALSE(c->campaigns.state.rows.peek().isEmpty());
    for (const Campaign& row : c->campaigns.state.rows.peek())
        EXPECT_EQ(row.campaignType, QStringLiteral("BULK_WHATSAPP"));
    EXPECT_EQ(c->campaigns.state.total.peek(), 15);
}

TEST_F(CampaignsTest, threeDeletesWithOneRefusedCountWhatFailed)
{
    CampaignController* c = newCampaignList();
    const qint64 total = c->campaigns.state.total.peek();
    QList<qint64> ids;
    // Takes the first two campaigns that are not running. The status is upper-cased before the
    // comparison, so its spelling in the answer does not matter.
    for (const Campaign& row : c->campaigns.state.rows.peek()) {
        const QString s = row.campaignStatus.toUpper();
        if (s != u"IN_PROGRESS" && ids.size() < 2)
            ids << row.id;
    }
    // Placed between the two deletable ids, the refused one shows that a failure does not stop the
    // deletes after it. The list becomes first, 1, second, which is why the check further down
    // reads ids[0] and ids[2].
    ids.insert(1, 1); // running: refused
    c->campaigns.state.setSelection(ids);
    // The result is true although one delete failed, because others went through. Selection mode
    // stays on with just the refused id selected, so the user can see what is left.
    EXPECT_TRUE(await(c->deleteRows(c->campaigns.state.selectedIds.peek())));
    EXPECT_EQ(c->campaigns.state.total.peek(), total - 2);
    EXPECT_EQ(c->campaigns.state.selectedIds.peek(), QList<qint64> { 1 });
    EXPECT_TRUE(c->campaigns.state.selectionMode.peek());
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_EQ(toasts->failures(), QStringList { "2 deleted, 1 failed" });
    for (const qint64 id : { ids[0], ids[2] })
        EXPECT_FALSE(std::any_of(c->campaigns.state.rows.peek().cbegin(), c->campaigns.state.rows.peek().cend(),
            [id](const Campaign& row) { return row.id == id; }));
    // The one left fails alone and says so.
    EXPECT_FALSE(await(c->deleteRows(c->campaigns.state.selectedIds.peek())));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to delete campaign"));
}

TEST_F(CampaignsTest, theDetailLoadsThreePartsAndAtMostTwentyRecipients)
{
    // The id arrives as text here and as an int further down; both forms are accepted.
    CampaignDetailController c(QVariantMap { { "id", QStringLiteral("3") } });
    c.start();
    ASSERT_TRUE(spinUntil([&] { return c.campaign.peek() && !c.isLoadingAll(); }));
    EXPECT_EQ(c.campaign.peek()->id, 3);
    // The summary counts 25 recipients while the list holds 20, so hasMoreRecipients has to be
    // true.
    EXPECT_EQ(c.recipients.peek().size(), 20);
    EXPECT_TRUE(c.hasMoreRecipients.peek());
    ASSERT_TRUE(c.summary.peek());
    EXPECT_EQ(c.summary.peek()->recipientStats.total, 25);
    EXPECT_TRUE(c.errorMessage.peek().isEmpty());
    // Text that is not a number and a number that is not whole are both turned down within start
    // itself, so the error can be checked at once without waiting for an answer.
    for (const QVariant& bad : { QVariant(QStringLiteral("x")), QVariant(4.2) }) {
        CampaignDetailController wrong(QVariantMap { { "id", bad } });
        const int before = calls("/campaigns/3/");
        wrong.start();
        EXPECT_EQ(wrong.errorMessage.peek(), QStringLiteral("Invalid campaign id"));
        EXPECT_FALSE(wrong.isLoadingAll());
        EXPECT_EQ(calls("/campaigns/3/"), before);
    }
    CampaignDetailController foreign(QVariantMap { { "id", 47 } });
    foreign.start();
    // The wait cannot ask for a campaign as the first one did, because none ever arrives; the end
    // of loading is the only signal.
    ASSERT_TRUE(spinUntil([&] { return !foreign.isLoadingAll(); }));
    EXPECT_FALSE(foreign.campaign.peek());
    EXPECT_EQ(foreign.errorMessage.peek(), QStringLiteral("It is no longer on the server: it may have been deleted."));
}

TEST_F(CampaignsTest, closingTheDetailMidLoadIsSafe)
{
    auto c = std::make_unique<CampaignDetailController>();
    // The id is set directly and fetchAll is called without start, so the test holds the pending
    // task itself and can destroy the controller while that task is unfinished.
    c->campaignId = 3;
    auto loading = c->fetchAll();
    c->close();
    c.reset();
    // The answers come back after the controller is gone. Waiting for them and then running the
    // queued events makes any leftover callback run inside this test rather than in a later one.
    ASSERT_TRUE(testing_support::waitForAnswers());
    testing_support::flushEvents();
}

TEST_F(CampaignsTest, theZoneAndDatesAreWrittenAsTheServerReadsThem)
{
    const QDateTime at(QDate(2025, 3, 10), QTime(3, 30), QTimeZone::utc());
    // The instant is fixed at 03:30 UTC, so each result can be worked out by hand: Kolkata adds
    // 5:30 and gives 09:00 on the same day. The offset is written without a colon.
    EXPECT_EQ(AddEditCampaignController::toTzIso(at, "Asia/Kolkata"), QStringLiteral("2025-03-10T09:00:00.000+0530"));
    EXPECT_EQ(AddEditCampaignController::toTzIso(at, "UTC"), QStringLiteral("2025-03-10T03:30:00.000+0000"));
    // New York is already on daylight time on this date, four hours behind UTC, so the local time
    // falls at 23:30 on the day before.
    EXPECT_EQ(
        AddEditCampaignController::toTzIso(at, "America/New_York"), QStringLiteral("2025-03-09T23:30:00.000-0400"));
    // The last argument adds three more digits after the milliseconds, turning .000 into .000250.
    EXPECT_EQ(AddEditCampaignController::toTzIso(at, "UTC", 250), QStringLiteral("2025-03-10T03:30:00.000250+0000"));
    EXPECT_EQ(AddEditCampaignController::toUtcIso(at), QStringLiteral("2025-03-10T03:30:00.000Z"));
    const auto kolkata = AddEditCampaignController::zoneInfoFor("Asia/Kolkata", at);
    EXPECT_EQ(kolkata.label, QStringLiteral("(GMT+5:30) Chennai, Kolkata, Mumbai, New Delhi"));
    // The offset is in hours with a decimal fraction, so 5 hours 30 minutes becomes 5.5.
    EXPECT_EQ(kolkata.offset, 5.5);
    EXPECT_EQ(kolkata.altName, QStringLiteral("India Standard Time"));
    const auto utc = AddEditCampaignController::zoneInfoFor("UTC", at);
    EXPECT_EQ(utc.label, QStringLiteral("(GMT+0:00) UTC"));
    EXPECT_EQ(utc.offset, 0.0);
    const auto ny = AddEditCampaignController::zoneInfoFor("America/New_York", at);
    // The offset in the label depends on the instant passed in, hence -4:00 in March. The hour has
    // no leading zero, and the underscore of the zone id becomes a space.
    EXPECT_EQ(ny.label, QStringLiteral("(GMT-4:00) America/New York"));
    EXPECT_EQ(ny.abbrev, QStringLiteral("EDT"));
}

TEST_F(CampaignsTest, theSetupBodyUnderPinnedZones)
{
    struct Case {
        const char* zone;
        const char* start;
        const char* label;
        double offset;
    };
    const Case cases[] = {
        { "Asia/Kolkata", "2025-03-10T09:00:00.000+0530", "(GMT+5:30) Chennai, Kolkata, Mumbai, New Delhi", 5.5 },
        { "UTC", "2025-03-10T03:30:00.000+0000", "(GMT+0:00) UTC", 0.0 },
    };
    for (const Case& k : cases) {
        // The zone is pinned before the controller is built, because start detects the local zone
        // and the body is made from what it found.
        testing_support::ScopedTimeZone zone(k.zone);
        AddEditCampaignController c(QVariantMap { { "type", "whatsapp" } });
        c.start();
        EXPECT_EQ(c.timeZoneValue.peek(), QString::fromLatin1(k.zone));
        // Both cases save the same UTC instants, so the local start time differs by zone while the
        // _gmt value must be identical.
        c.saveBasicDetails(QStringLiteral("Spring"), QString(),
            QDateTime(QDate(2025, 3, 10), QTime(3, 30), QTimeZone::utc()),
            QDateTime(QDate(2025, 3, 12), QTime(3, 30), QTimeZone::utc()));
        ContactList list;
        list.id = 4;
        c.saveRecipients(list);
        Template t;
        t.id = 9;
        c.saveTemplate(t);
        c.saveFrequency(QStringLiteral("MINUTES"), 2, 5);
        const auto body = c.saveBody();
        ASSERT_TRUE(body);
        // The joined string checks the order of the keys as well as their presence. The
        // description was saved as a null string, and its key is still sent.
        EXPECT_EQ(keysOf(*body),
            "campaign_name,campaign_type,source_model_name,message_template,list_id,description,start_datetime,"
            "end_datetime,start_datetime_gmt,end_datetime_gmt,time_zone,time_span_type,time_span_start_range,"
            "time_span_end_range");
        EXPECT_EQ(body->at("campaign_type"), "BULK_WHATSAPP");
        EXPECT_EQ(body->at("start_datetime"), k.start);
        EXPECT_EQ(body->at("start_datetime_gmt"), "2025-03-10T03:30:00.000Z");
        const json::Object& tz = body->at("time_zone").as_object();
        EXPECT_EQ(keysOf(tz), "value,label,offset,abbrev,altName");
        EXPECT_EQ(tz.at("label"), k.label);
        // Even a zero offset has to be written as a floating-point number; an integer 0 for UTC
        // would fail here before its value is compared.
        ASSERT_TRUE(tz.at("offset").is_double());
        EXPECT_EQ(tz.at("offset").as_double(), k.offset);
    }
}

TEST_F(CampaignsTest, aZonePickedInTheSheetReplacesTheDetectedOneInTheBody)
{
    AddEditCampaignController c(QVariantMap { { "type", "email" } });
    c.start();
    // Assigning the zone id after start makes the controller work out the value, offset,
    // abbreviation and alternative name again; the test sets none of these itself.
    c.timeZoneId = QStringLiteral("America/New_York");
    c.timeZoneLabel = QStringLiteral("(GMT-05:00) America/New York");
    EXPECT_EQ(c.timeZoneValue.peek(), QStringLiteral("America/New_York"));
    // No date is given, so the result depends on the day the test runs: -5 in winter or -4 in
    // summer. Both lie below -3, and for the same reason either abbreviation is accepted.
    EXPECT_LT(c.timeZoneOffset.peek(), -3.0);
    EXPECT_TRUE(c.timeZoneAltName.peek().startsWith(QStringLiteral("Eastern")))
        << c.timeZoneAltName.peek().toStdString();
    EXPECT_TRUE(c.timeZoneAbbrev.peek() == u"EST" || c.timeZoneAbbrev.peek() == u"EDT");
    // The label stays the one the picker wrote.
    EXPECT_EQ(c.timeZoneLabel.peek(), QStringLiteral("(GMT-05:00) America/New York"));
}

TEST_F(CampaignsTest, gatesAndSavesTellWhatIsMissingOrRefused)
{
    AddEditCampaignController c(QVariantMap { { "type", "email" } });
    c.start();
    EXPECT_FALSE(c.canProceedToFrequency());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please complete Basic Details first"));
    // The step flags are set by hand to reach the next gate without saving any data. The gates
    // answer in order: basic details were named first, and now the missing recipients are.
    c.isBasicDetailsDone = true;
    c.isTemplateDone = true;
    EXPECT_FALSE(c.canProceedToFrequency());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please select Recipients first"));
    const int before = calls("/campaigns/");
    EXPECT_FALSE(await(c.saveCampaign()));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please complete all steps before saving"));
    // An incomplete setup is stopped before any request is sent, so the call count stays the same.
    EXPECT_EQ(calls("/campaigns/"), before);

    c.saveBasicDetails(QStringLiteral("Autumn"), QStringLiteral("For the fair"),
        QDateTime(QDate(2026, 5, 10), QTime(9, 0), QTimeZone::utc()),
        QDateTime(QDate(2026, 5, 11), QTime(9, 0), QTimeZone::utc()));
    ContactList foreign;
    foreign.id = 25; // business 2
    c.saveRecipients(foreign);
    Template t;
    t.id = 1;
    c.saveTemplate(t);
    c.saveFrequency(QStringLiteral("SECONDS"), 1, 2);
    // All steps are now complete, so the save gets past the local check and the refusal concerns
    // the list, which belongs to another business.
    EXPECT_FALSE(await(c.saveCampaign()));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Contact list not found."));
    ContactList own;
    own.id = 3;
    // Only the recipients are saved again. The other steps survive the refused save, so the same
    // controller can succeed on the next try.
    c.saveRecipients(own);
    EXPECT_TRUE(await(c.saveCampaign()));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Campaign created successfully"));
    EXPECT_EQ(lastBody("/campaigns/", "POST").at("description"), "For the fair");
}

// A refused save says what happened in the program's words: the session
// the server no longer takes, an answer that cannot be read (never the
// reader's own words).
TEST_F(CampaignsTest, aFailedSaveSaysWhatHappenedInTheProgramsWords)
{
    AddEditCampaignController c(QVariantMap { { "type", "email" } });
    c.start();
    // Every step is completed first; otherwise saveCampaign would stop at its own check and never
    // meet the failures arranged below.
    c.saveBasicDetails(QStringLiteral("Autumn"), QStringLiteral("For the fair"),
        QDateTime(QDate(2026, 5, 10), QTime(9, 0), QTimeZone::utc()),
        QDateTime(QDate(2026, 5, 11), QTime(9, 0), QTimeZone::utc()));
    ContactList own;
    own.id = 3;
    c.saveRecipients(own);
    Template t;
    t.id = 1;
    c.saveTemplate(t);
    c.saveFrequency(QStringLiteral("SECONDS"), 1, 2);

    server().failNext("/campaigns/", 401, 2);
    EXPECT_FALSE(await(c.saveCampaign()));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Your session has expired. Sign in again."));

    // This peer replies with a 500 and an HTML page instead of JSON. The message shown must come
    // from the kind of failure, with nothing from the page or from a parse error.
    testing_support::RawHttpPeer peer(
        testing_support::RawHttpPeer::answer(500, "text/html", "<html><body>Traceback</body></html>"));
    testing_support::useBaseUrl(peer.baseUrl());
    EXPECT_FALSE(await(c.saveCampaign()));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // Points requests back at the fixture's server before the peer is destroyed at the end of the
    // test. The checks above are EXPECT rather than ASSERT, so a failed one does not skip this
    // line.
    testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
}

TEST_F(CampaignsTest, anEditLoadFindsTheListByNameAndFetchesAMissingTemplateOnce)
{
    // Campaign 2 names its list in lower case and uses template 2, older than the 20 offered.
    AddEditCampaignController c(QVariantMap { { "id", 2 }, { "type", "email" } });
    c.start();
    // Waits for the template as well as the end of loading, because it needs a request of its own
    // when it is not among those offered.
    ASSERT_TRUE(spinUntil([&] { return c.isTemplateDone.peek() && !c.isLoadingCampaign.peek(); }));
    ASSERT_TRUE(c.selectedList.peek());
    EXPECT_TRUE(c.isRecipientsDone.peek());
    ASSERT_TRUE(c.selectedTemplate.peek());
    EXPECT_EQ(c.selectedTemplate.peek()->id, 2);
    // One request for the template and one entry in the list: the fetched template is added to the
    // choices without being loaded or listed twice.
    EXPECT_EQ(calls("/templates/2/"), 1);
    EXPECT_EQ(std::count_if(
                  c.templates.peek().cbegin(), c.templates.peek().cend(), [](const Template& t) { return t.id == 2; }),
        1);
    EXPECT_FALSE(c.description.peek().isEmpty());
    ASSERT_TRUE(c.endDateTime.peek());
    EXPECT_TRUE(c.isBasicDetailsDone.peek() && c.isFrequencyDone.peek());

    // Its list deleted, the recipients step stays open.
    ASSERT_TRUE(c.selectedList.peek());
    // The list is deleted through a separate HTTP client, which therefore has to send the access
    // token itself. This changes the server's data without going through the controller under
    // test.
    httplib::Client client("127.0.0.1", server().port());
    const auto removed = client.Delete("/lists/" + std::to_string(c.selectedList.peek()->id) + "/",
        httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    ASSERT_TRUE(removed);
    // A new controller loads the same campaign from scratch, since the first one already holds the
    // list it found.
    AddEditCampaignController again(QVariantMap { { "id", 2 }, { "type", "email" } });
    again.start();
    // The template step serves as the sign that loading is done; waiting for the recipients step
    // would time out, as it is expected to stay open.
    ASSERT_TRUE(spinUntil([&] { return again.isTemplateDone.peek() && !again.isLoadingCampaign.peek(); }));
    EXPECT_FALSE(again.selectedList.peek());
    EXPECT_FALSE(again.isRecipientsDone.peek());
}
