// The academy and Meta Ads controllers against the stand-in: the list in
// each answer shape the stand-in gives, the add with its body and the
// reload that selects the new video, the refusals, and the one Meta Ads
// load with its strict reading.

#include "academy_fixture.h"

#include "controller/academy_controller.h"
#include "controller/meta_ads_controller.h"
#include "core/video_player_controller.h"

using testing_support::await;
using testing_support::RawHttpPeer;
using testing_support::spinUntil;

namespace {

// The pointer is borrowed from the service locator: nothing in these tests deletes it, and a new
// one is fetched after a reset().
AcademyController* startAcademy()
{
    core::ServiceLocator::instance().lazyPut<AcademyController>();
    return core::find<AcademyController>();
}

// Says only that no load is running. A failed load lowers the flag too, so callers that need rows
// also test the list.
bool loaded(AcademyController* c)
{
    return !c->isLoading.peek();
}

} // namespace

TEST_F(AcademyTest, theListLoadsOnStartAndSelectsTheFirstVideoInEveryAnswerShape)
{
    // Business 1 answers {"results": …}, business 2 a bare array, business 3 {"data": …}.
    for (int user : { 1, 5, 7 }) {
        SCOPED_TRACE(user);
        signInAs(user);
        // The reset stands between the sign-in and startAcademy(), so that each pass looks at a
        // controller started for the user just signed in, not at the one left by the pass before.
        core::ServiceLocator::instance().reset();
        AcademyController* c = startAcademy();
        // Waiting for rows as well as for the flag keeps an idle controller without a list from
        // passing as loaded.
        ASSERT_TRUE(spinUntil([&] { return loaded(c) && !c->videos.peek().isEmpty(); }));
        EXPECT_EQ(c->error.peek(), QString());
        const QList<AcademyVideo>& v = c->videos.peek();
        ASSERT_EQ(v.size(), 6);
        EXPECT_EQ(v[0].title, QStringLiteral("Getting started with Kestrum"));
        // The stored forms: an id, a watch link, a short link, a whole link in
        // the id field, an embed link, and no video at all.
        EXPECT_EQ(v[0].idOrFromUrl(), QStringLiteral("kS7rUmIntr0"));
        EXPECT_EQ(v[1].idOrFromUrl(), QStringLiteral("imP0rtC5v01"));
        EXPECT_EQ(v[2].idOrFromUrl(), QStringLiteral("dEaLp1peL22"));
        EXPECT_EQ(v[3].idOrFromUrl(), QStringLiteral("aGentMsg033"));
        EXPECT_EQ(v[4].idOrFromUrl(), QStringLiteral("mEetSlots44"));
        // A null and an empty QString compare equal, so either one passes here as "no video".
        EXPECT_EQ(v[5].idOrFromUrl(), QString());
        // ASSERT leaves the test at once, so the lines below do not read through an empty
        // optional.
        ASSERT_TRUE(c->selected.peek().has_value());
        EXPECT_EQ(c->selected.peek()->id, v[0].id);
        // The controller's own player has the first video.
        ASSERT_TRUE(c->ytController());
        EXPECT_EQ(c->ytController()->videoId(), QStringLiteral("kS7rUmIntr0"));
    }
}

// Row 2 is picked because the first video is already in the player after the load: its id would
// not show that select() did anything. Row 5 has no id, so the title must change while the player
// still holds row 2's id.
TEST_F(AcademyTest, selectingLoadsTheVideoIntoThePlayerAndAVideoWithoutIdChangesOnlyTheSelection)
{
    AcademyController* c = startAcademy();
    ASSERT_TRUE(spinUntil([&] { return loaded(c) && c->videos.peek().size() == 6; }));
    c->select(c->videos.peek()[2]);
    EXPECT_EQ(c->ytController()->videoId(), QStringLiteral("dEaLp1peL22"));
    c->select(c->videos.peek()[5]);
    EXPECT_EQ(c->selected.peek()->title, QStringLiteral("Release notes (video coming soon)"));
    EXPECT_EQ(c->ytController()->videoId(), QStringLiteral("dEaLp1peL22"));
}

TEST_F(AcademyTest, anAddSendsTheSixKeysReloadsAndSelectsTheNewVideo)
{
    AcademyController* c = startAcademy();
    ASSERT_TRUE(spinUntil([&] { return loaded(c) && !c->videos.peek().isEmpty(); }));
    // Moves the selection off the first video, so that the new title found at the end can only
    // come from the add.
    c->select(c->videos.peek()[3]);
    // Taken after the first load, whose request is already counted. If it is 1 here, the POST
    // makes 2 and the reload 3, and only 3 or more passes the check against gets + 1.
    const int gets = calls("/academy_videos/");
    const bool added = await(c->createVideo(QStringLiteral("Tasks in five minutes"), QStringLiteral("Due dates"),
        QStringLiteral("00:05:00"), true, QStringLiteral("T4sksVideo1")));
    EXPECT_TRUE(added);
    EXPECT_FALSE(c->isCreating.peek());
    // The method has to be named: the reload asks the same path after the POST.
    const auto seen = server().lastRequest("/academy_videos/", "POST");
    ASSERT_TRUE(seen.has_value());
    // Compared as bytes, so the order of the keys counts as well, and the one id has to appear
    // under both of its names.
    EXPECT_EQ(QByteArray::fromStdString(seen->body),
        QByteArray(R"({"video_id":"T4sksVideo1","videoId":"T4sksVideo1","title":"Tasks in five minutes",)"
                   R"("description":"Due dates","duration":"00:05:00","is_featured":true})"));
    EXPECT_GT(calls("/academy_videos/"), gets + 1); // the POST, then the reload
    ASSERT_EQ(c->videos.peek().size(), 7);
    EXPECT_EQ(c->selected.peek()->title, QStringLiteral("Tasks in five minutes"));
}

TEST_F(AcademyTest, aRefusedAddLeavesItsStatusInTheErrorAndASecondAddWaitsForNone)
{
    AcademyController* c = startAcademy();
    ASSERT_TRUE(spinUntil([&] { return loaded(c); }));
    EXPECT_FALSE(await(c->createVideo(QStringLiteral("Bad"), QStringLiteral("x"), {}, false, QStringLiteral("short"))));
    EXPECT_EQ(c->error.peek(), QStringLiteral("Failed to add video (400)"));
    EXPECT_FALSE(c->isCreating.peek());

    // While one add runs a second gives false at once and keeps the error as it was.
    auto first = c->createVideo(QStringLiteral("One"), QStringLiteral("x"), {}, false, QStringLiteral("0neVideo001"));
    // Nothing waits between the call and this check, so createVideo() must raise the flag before
    // it first gives control back. A flag raised later would let a second add start beside the
    // first.
    ASSERT_TRUE(c->isCreating.peek());
    EXPECT_FALSE(
        await(c->createVideo(QStringLiteral("Two"), QStringLiteral("x"), {}, false, QStringLiteral("tw0Video002"))));
    // The first add is finished only now, after the second was turned away, so a refusal must not
    // disturb the one still running.
    EXPECT_TRUE(await(std::move(first)));
    // The new video heads the list, which also shows that the reload was done when the add's task
    // ended.
    EXPECT_EQ(c->videos.peek().first().title, QStringLiteral("One"));
}

TEST_F(AcademyTest, aListThatIsNotJsonKeepsThePreviousListAndSaysWhy)
{
    AcademyController* c = startAcademy();
    // The six videos must be in place before the address changes, or there would be no earlier
    // list to keep.
    ASSERT_TRUE(spinUntil([&] { return loaded(c) && c->videos.peek().size() == 6; }));
    RawHttpPeer peer(RawHttpPeer::answer(502, "text/html", "<html><body>Bad gateway</body></html>"));
    // The same controller now asks the peer, which has to outlive the fetch below.
    testing_support::useBaseUrl(peer.baseUrl());
    await(c->fetchVideos());
    EXPECT_FALSE(c->error.peek().isEmpty());
    EXPECT_EQ(c->videos.peek().size(), 6);
    EXPECT_FALSE(c->isLoading.peek());
}

// ---- Meta Ads

TEST_F(AcademyTest, metaAdsLoadsOnceWithTheWholeHistoryAndReadsTheStandInsPayload)
{
    core::put<MetaAdsController>();
    MetaAdsController* c = core::find<MetaAdsController>();
    ASSERT_TRUE(spinUntil([&] { return !c->isLoading.peek(); }));
    EXPECT_EQ(calls("/meta-ads/analytics/"), 1);
    EXPECT_EQ(lastRawQuery("/meta-ads/analytics/"), QStringLiteral("date_preset=maximum"));
    ASSERT_TRUE(c->analytics.peek().has_value());
    // Refers into the controller's own value, so it is good only as long as no other load replaces
    // that value.
    const MetaAdsAnalyticsModel& a = *c->analytics.peek();
    EXPECT_EQ(a.campaigns.size(), 5);
    EXPECT_EQ(a.platformBreakdown.size(), 4);
    EXPECT_EQ(a.dailySeries.size(), 45);
    // This size is unsigned, unlike those of the lists above, hence the 8u.
    EXPECT_EQ(a.recentLeads.size(), 8u);
    EXPECT_EQ(a.activeCampaigns, 3);
    EXPECT_EQ(a.currency, QStringLiteral("INR"));
    // The platforms' leads add up to the account's.
    qint64 leads = 0;
    for (const MetaAdsPlatformModel& p : a.platformBreakdown) {
        // A platform may come without a lead count, and adding up an empty optional would be
        // undefined. The message names the platform that lacks it.
        ASSERT_TRUE(p.leads.has_value()) << p.platform.toStdString();
        leads += *p.leads;
    }
    EXPECT_EQ(leads, a.kpis.leads);
    EXPECT_FALSE(a.campaigns[3].cpl.has_value());
}

TEST_F(AcademyTest, metaAdsCountsOnly200AndAMistypedNumberFailsTheLoadWithItsReason)
{
    struct Case {
        QByteArray answer;
        bool loads;
    };
    // A 201 fails although it is a success status. With a 200 the body decides: a text in the key
    // figures or an array at the top fails the load, a mistyped campaign does not.
    const Case cases[] = {
        { RawHttpPeer::answer(201, "application/json", R"({"kpis": {}})"), false },
        { RawHttpPeer::answer(200, "application/json", R"({"kpis": {"spend": "12.5"}})"), false },
        // A mistyped campaign is left out and counted; the payload loads.
        { RawHttpPeer::answer(200, "application/json", R"({"campaigns": [{"spend": "12.5"}]})"), true },
        { RawHttpPeer::answer(200, "application/json", R"([])"), false },
        { RawHttpPeer::answer(500, "text/html", "<h1>oops</h1>"), false },
        { RawHttpPeer::answer(200, "application/json", R"({"kpis": {"leads": 3}})"), true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer.toStdString());
        RawHttpPeer peer(k.answer);
        // The order matters: the peer must listen and the address must point at it before the
        // controller is created, because creating it starts the load.
        testing_support::useBaseUrl(peer.baseUrl());
        core::ServiceLocator::instance().reset();
        core::put<MetaAdsController>();
        MetaAdsController* c = core::find<MetaAdsController>();
        // The request count shows that this pass really asked its own peer; the flag alone could
        // be read before anything was sent.
        ASSERT_TRUE(spinUntil([&] { return peer.requestCount() == 1 && !c->isLoading.peek(); }));
        EXPECT_EQ(c->analytics.peek().has_value(), k.loads);
        // The reason and the data exclude each other: the error is empty exactly when the payload
        // was taken.
        EXPECT_EQ(c->loadError.peek().isEmpty(), k.loads) << c->loadError.peek().toStdString();
    }
}
