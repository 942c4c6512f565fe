// The analytics page's data: the period's dates under a pinned clock and
// zone, the two answers' records, and the controller against the stand-in
// (both loads, the range and the query, the leaderboard's paging with a
// superseded answer dropped, search and ranking key, and the refused role).

#include "dashboard_fixture.h"

#include "../support/time_zone.h"

#include "controller/dashboard/dashboard_analytics_controller.h"
#include "pages/dashboard/dashboard_analytics_leaderboard.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/design_tokens.h"

#include <QAbstractItemModelTester>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Checks the analytics page from its pure parts up to its controller: first the period dates and
// the reading of records, then the loads, and last the table model. The controller tests share a
// fixture that registers the controller, which sends the summary and board requests, and then
// waits until both have settled. They then steer it through presets, search, ranking key and page
// number, and compare the last query the server saw with the state the controller holds. Failures,
// delays and broken bodies are armed on the server just before the request they are meant for.
constexpr const char* kSummary = "/dashboard-analytics/";
constexpr const char* kBoard = "/dashboard-analytics/entity-analytics/";

using Period = DashboardAnalyticsController::PeriodDates;

} // namespace

TEST(DashboardAnalyticsPeriod, datesUnderAPinnedClockAndZone)
{
    // The zone must be in force before the table below is built, because its QDateTime values are
    // local times. The two cases around the clock changes depend on a zone that has them on 29
    // March and 25 October 2026.
    testing_support::ScopedTimeZone zone("Europe/Berlin");
    const auto at = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    const std::optional<QDate> none;
    const struct {
        DaDatePreset preset;
        QDateTime now;
        std::optional<QDate> start, end;
        // Left as {} for all time and for a custom preset without dates, so these expect the same
        // as a default Period: no start and no end.
        Period expected;
    } cases[] = {
        { DaDatePreset::day, at(2025, 3, 7, 9, 0), none, none, { "2025-03-07", "2025-03-07" } },
        { DaDatePreset::week, at(2025, 3, 7, 9, 0), none, none, { "2025-02-28", "2025-03-07" } },
        // Across the year and a leap day.
        { DaDatePreset::week, at(2026, 1, 3, 12, 0), none, none, { "2025-12-27", "2026-01-03" } },
        { DaDatePreset::week, at(2024, 3, 1, 8, 0), none, none, { "2024-02-23", "2024-03-01" } },
        // 604,800 s before 00:30 on the day after the clocks went forward is
        // 23:30 eight calendar days back.
        { DaDatePreset::week, at(2026, 3, 30, 0, 30), none, none, { "2026-03-22", "2026-03-30" } },
        // After they went back, 7 × 24 hours before 23:30 is 00:30 six calendar days back.
        { DaDatePreset::week, at(2026, 10, 25, 23, 30), none, none, { "2026-10-19", "2026-10-25" } },
        { DaDatePreset::month, at(2026, 12, 31, 23, 59), none, none, { "2026-12-01", "2026-12-31" } },
        { DaDatePreset::year, at(2026, 12, 17, 18, 0), none, none, { "2026-01-01", "2026-12-17" } },
        { DaDatePreset::all, at(2026, 12, 17, 18, 0), none, none, {} },
        { DaDatePreset::custom, at(2026, 12, 17, 18, 0), none, none, {} },
        { DaDatePreset::custom, at(2026, 12, 17, 18, 0), QDate(2015, 1, 1), QDate(2026, 2, 3),
            { "2015-01-01", "2026-02-03" } },
    };
    // The end follows the pinned day itself, while a week's start is counted in seconds and so can
    // land on another calendar day than seven days back. The message gives preset and clock, since
    // several cases share a preset.
    for (const auto& c : cases) {
        const Period p = DashboardAnalyticsController::periodDates(c.preset, c.start, c.end, c.now);
        EXPECT_EQ(p.start, c.expected.start) << int(c.preset) << " " << c.now.toString().toStdString();
        EXPECT_EQ(p.end, c.expected.end) << int(c.preset) << " " << c.now.toString().toStdString();
    }
}

TEST(DashboardAnalyticsRecords, countersAreWholeNumbersOrTheirTexts)
{
    // A text may carry spaces, a sign or a hex prefix: 0x1F is 1 × 16 + 15 = 31. A fraction reads
    // 0 even when it is 7.0, and so does a figure too large for qint64, such as
    // 18446744073709551615, which is 2^64 - 1. Nothing here is an error to the reader: what it
    // can't take becomes 0.
    const struct {
        const char* json;
        qint64 read;
    } cases[] = {
        { "12", 12 },
        { "\"12\"", 12 },
        { "\" 7 \"", 7 },
        { "\"-3\"", -3 },
        { "\"+4\"", 4 },
        { "\"0x1F\"", 31 },
        { "7.0", 0 },
        { "\"12.5\"", 0 },
        { "true", 0 },
        { "null", 0 },
        { "\"\"", 0 },
        { "\"seven\"", 0 },
        { "\"99999999999999999999\"", 0 },
        { "18446744073709551615", 0 },
        { "[1]", 0 },
    };
    for (const auto& c : cases) {
        const auto v = json::parse(QByteArray(c.json));
        // Stops the test if the JSON itself doesn't parse, because the next line dereferences the
        // result.
        ASSERT_TRUE(v) << c.json;
        EXPECT_EQ(analyticsCounter(&*v), c.read) << c.json;
    }
}

TEST(DashboardAnalyticsRecords, nestedRecordsMissingReadZeroOfAnotherKindFail)
{
    const auto read = [](const char* body) { return DashboardAnalyticsModel::fromBytes(QByteArray(body)); };
    // Mixes the cases in one body: a text counter, a fraction, a nested record with fields, an
    // empty one, and records left out. The one left out, leadsAnalytics, must equal a default
    // record, and otp_sent shows that 7.0 reads 0 here just as it does on its own.
    const auto full = read(R"({"total_mails_sent":"1500","otp_sent":7.0,"contacts_analytics":{"created":3,
        "moved_to_leads":"2"},"bounce_and_error_rates":{"email_bounces":4},"invite_analytics":{}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->totalMailsSent, 1500);
    EXPECT_EQ(full->otpSent, 0);
    EXPECT_EQ(full->contactsAnalytics.created, 3);
    EXPECT_EQ(full->contactsAnalytics.movedToLeads, 2);
    EXPECT_EQ(full->bounceAndErrorRates.emailBounces, 4);
    EXPECT_EQ(full->leadsAnalytics, LeadsAnalytics());

    // An explicit null counts as a record left out, so the whole model equals a default one. A
    // list or a text in the same place makes the whole read fail, as the loop below shows.
    const auto bare = read(R"({"contacts_analytics":null})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(*bare, DashboardAnalyticsModel());
    for (const char* refused : { R"({"contacts_analytics":[]})", R"({"invite_analytics":[1]})",
             R"({"operational_metrics":"none"})", "[]", "not json" })
        EXPECT_FALSE(read(refused)) << refused;

    // readPage reports failure both by an empty result and through the error pointer; these cases
    // judge the result alone.
    const auto page = [](const char* body) {
        QString error;
        return EntityAnalyticsModel::readPage(QByteArray(body), &error);
    };
    // Without a results list the page is still valid and has no rows, yet its count is kept: the
    // text "3" reads 3 beside zero rows. The count is therefore not derived from the rows.
    const auto empty = page(R"({"businesses":{"count":"3","total_pages":0}})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->results.isEmpty());
    EXPECT_EQ(empty->count, 3);
    EXPECT_EQ(empty->totalPages, 0);
    const auto rows = page(R"({"businesses":{"count":1,"total_pages":1,"results":[{"id":"u-1","business_name":5,
        "creator_name":null,"role":"Partner","total_activity":"9"}]},"partners":{}})");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->results.size(), 1);
    // The id stays a JSON value, so a text id such as u-1 survives. The names are turned into text
    // instead: the number 5 becomes "5".
    EXPECT_EQ(rows->results[0].id, json::Value("u-1"));
    EXPECT_EQ(rows->results[0].businessName, QStringLiteral("5"));
    // QString compares a null and an empty string as equal, so this holds for either.
    EXPECT_EQ(rows->results[0].creatorName, QString());
    EXPECT_EQ(rows->results[0].totalActivity, 9);
    // One wrong element spoils the page: a results list holding the number 1 is refused as a
    // whole, not shortened to the rows that can be read.
    for (const char* refused : { R"({"businesses":{"results":{}}})", R"({"businesses":{"results":[1]}})",
             R"({"businesses":[]})", R"({"partners":[]})" })
        EXPECT_FALSE(page(refused)) << refused;
}

// Adds to the dashboard fixture a way to register the analytics controller and wait for its two
// loads, and removes the controller again after the test.
class DashboardAnalyticsTest : public DashboardTest {
protected:
    // Both flags have to be down, as the summary and the board load separately and either may
    // finish last. Being static, it can be called from a lambda that captures nothing but the
    // controller.
    static bool settled(const DashboardAnalyticsController* c)
    {
        return !c->isAnalyticsLoading.peek() && !c->leaderboard.state.isLoading.peek();
    }
    // Registered as the page registers it: its registration starts both loads.
    DashboardAnalyticsController* registered()
    {
        auto* c = core::put<DashboardAnalyticsController>();
        // EXPECT is used since ASSERT can't stand in a function that returns a value. A timeout is
        // thus recorded as a failure, but the controller is still returned and the test goes on.
        EXPECT_TRUE(spinUntil([c] { return settled(c); }));
        EXPECT_TRUE(waitForAnswers());
        return c;
    }
    void TearDown() override
    {
        // The controller goes before the base fixture is torn down, and the next test's
        // registration then starts from a new one, with its own two loads.
        core::ServiceLocator::instance().remove<DashboardAnalyticsController>(QString(), true);
        DashboardTest::TearDown();
    }
};

TEST_F(DashboardAnalyticsTest, registeringLoadsTheSummaryAndTheFirstPageOfAllTime)
{
    // Counting starts afresh before the registration, so the single summary call below is the one
    // that registering makes.
    server().resetCounts();
    DashboardAnalyticsController* c = registered();
    EXPECT_EQ(calls(kSummary), 1);
    EXPECT_EQ(lastRawQuery(kSummary), QString());
    EXPECT_EQ(lastRawQuery(kBoard), QStringLiteral("page=1&page_size=10&sort_by=total_activity"));
    ASSERT_TRUE(c->analytics.peek());
    // A copy, because the later loads replace the controller's figures and the day's are compared
    // with these.
    const DashboardAnalyticsModel all = *c->analytics.peek();
    EXPECT_GT(all.contactsAnalytics.created, 0);
    EXPECT_GT(all.totalMailsSent, 0);
    const auto& s = c->leaderboard.state;
    EXPECT_EQ(s.rows.peek().size(), 10);
    EXPECT_GT(s.total.peek(), 10);
    // Rounds up to whole pages of ten: 20 members give 29 / 10 = 2 pages, 21 give 30 / 10 = 3.
    EXPECT_EQ(c->leaderboardTotalPages.peek(), (s.total.peek() + 9) / 10);
    EXPECT_EQ(s.page.peek(), 1);
    // Ranked by total activity, highest first.
    for (int i = 1; i < s.rows.peek().size(); ++i)
        EXPECT_GE(s.rows.peek()[i - 1].totalActivity, s.rows.peek()[i].totalActivity);
    EXPECT_TRUE(toasts->messages().isEmpty());

    // A day holds fewer records than all time; its dates go with both loads.
    // The day is pinned at its midday, so that no midnight passes meanwhile.
    const testing_support::ScopedNow now(QDateTime(QDate(2027, 1, 1), QTime(12, 0)));
    // The preset returns nothing to await, so the test spins until both flags are down and then
    // waits for the answers before it looks at the queries.
    c->applyPreset(DaDatePreset::day);
    ASSERT_TRUE(spinUntil([c] { return settled(c); }));
    ASSERT_TRUE(waitForAnswers());
    const QString today = QStringLiteral("2027-01-01");
    // Both %1 marks are filled by the one argument, as a day starts and ends on the same date.
    EXPECT_EQ(lastRawQuery(kSummary), QStringLiteral("startDate=%1&endDate=%1").arg(today));
    EXPECT_TRUE(lastRawQuery(kBoard).startsWith(QStringLiteral("startDate=%1&endDate=%1&page=1").arg(today)));
    ASSERT_TRUE(c->analytics.peek());
    EXPECT_LT(c->analytics.peek()->contactsAnalytics.created, all.contactsAnalytics.created);

    // A custom range far back holds none of the seed.
    await(c->applyCustomRange(QDate(2015, 1, 1), QDate(2015, 1, 31)));
    // A period without records still gives a summary whose counters are 0; no summary at all would
    // mean that the load failed.
    ASSERT_TRUE(c->analytics.peek());
    EXPECT_EQ(c->analytics.peek()->contactsAnalytics.created, 0);
    EXPECT_EQ(lastQuery(kSummary).queryItemValue(QStringLiteral("startDate")), QStringLiteral("2015-01-01"));
}

TEST_F(DashboardAnalyticsTest, aFailedOrWronglyJudgedSummaryIsNoneAndAFailedBoardKeepsItsRows)
{
    DashboardAnalyticsController* c = registered();
    // Copies taken before the failures. Both rounds of the loop compare with them, so the rows
    // must outlive two failed loads in a row.
    const QList<EntityRecord> rows = c->leaderboard.state.rows.peek();
    const qint64 count = c->leaderboard.state.total.peek();
    // 201 is a success in HTTP terms, yet it has to end like the 500: the summary becomes none,
    // while the board keeps rows and total and sets its error.
    for (int status : { 500, 201 }) {
        server().failNext(kSummary, status);
        server().failNext(kBoard, status);
        await(c->fetchAll());
        EXPECT_FALSE(c->analytics.peek()) << status;
        EXPECT_FALSE(c->isAnalyticsLoading.peek());
        EXPECT_EQ(c->leaderboard.state.rows.peek(), rows) << status;
        EXPECT_EQ(c->leaderboard.state.total.peek(), count);
        EXPECT_FALSE(c->leaderboard.state.error.peek().isEmpty());
        EXPECT_FALSE(c->leaderboard.state.isLoading.peek());
    }
    // The broken body is used up by one request, so the second fetch gets a readable answer and
    // the figures return without a new registration.
    server().malformNext(kSummary);
    await(c->fetchAnalytics());
    EXPECT_FALSE(c->analytics.peek());
    await(c->fetchAnalytics());
    EXPECT_TRUE(c->analytics.peek());
    EXPECT_TRUE(toasts->messages().isEmpty());
}

TEST_F(DashboardAnalyticsTest, pagingSearchAndSortAskForTheRightPageAndTheNewestAnswerWins)
{
    DashboardAnalyticsController* c = registered();
    const auto& s = c->leaderboard.state;
    await(c->goToLeaderboardPage(2));
    const QList<EntityRecord> page2 = s.rows.peek();
    ASSERT_FALSE(page2.isEmpty());
    EXPECT_EQ(lastQuery(kBoard).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));

    // Page 3 is asked for while page 2 again is on its way, slowly: page 3 is shown.
    server().delayNext(kBoard, 700);
    // The delay falls on the next board request, page 1, so its answer comes in after that of page
    // 3. QCoro::connect lets both run without waiting for the first; awaiting them in turn would
    // leave nothing to supersede.
    QCoro::connect(c->goToLeaderboardPage(1), c, [] {});
    QCoro::connect(c->goToLeaderboardPage(3), c, [] {});
    // Waits for the late answer too. Checked any sooner, page 3 would be shown even if the late
    // one could still overwrite it.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(s.page.peek(), 3);
    ASSERT_FALSE(s.rows.peek().isEmpty());
    EXPECT_NE(s.rows.peek().first().id, page2.first().id);
    EXPECT_FALSE(s.isLoading.peek());

    // Another period keeps the page number.
    c->applyPreset(DaDatePreset::week);
    ASSERT_TRUE(spinUntil([c] { return settled(c); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(lastQuery(kBoard).queryItemValue(QStringLiteral("page")), QStringLiteral("3"));
    EXPECT_TRUE(lastQuery(kBoard).hasQueryItem(QStringLiteral("startDate")));

    // A search restarts at page 1, encoded; one of spaces sends none.
    await(c->setSearch(QStringLiteral("  Harbor & Pine ")));
    EXPECT_EQ(s.page.peek(), 1);
    // The raw query is checked because decoding would hide the encoding. The outer spaces are
    // gone, and the ampersand is %26: sent as it is, it would end the search value after Harbor.
    EXPECT_TRUE(lastRawQuery(kBoard).contains(QStringLiteral("&search=Harbor%20%26%20Pine&sort_by=")));
    EXPECT_GT(s.total.peek(), 0); // every member is of that business
    // Moves off page 1 first, so that the return to page 1 after the new search can be seen.
    await(c->goToLeaderboardPage(2));
    await(c->setSearch(QStringLiteral("   ")));
    EXPECT_EQ(s.page.peek(), 1);
    EXPECT_FALSE(lastQuery(kBoard).hasQueryItem(QStringLiteral("search")));

    // A ranking key restarts at page 1 and orders by its figure.
    await(c->goToLeaderboardPage(2));
    // Started from page 2 for the same reason as the search: the page must be seen to go back to
    // 1.
    await(c->setSortBy(QStringLiteral("contacts_created")));
    EXPECT_EQ(s.page.peek(), 1);
    EXPECT_EQ(lastQuery(kBoard).queryItemValue(QStringLiteral("sort_by")), QStringLiteral("contacts_created"));
}

// The stand-in refuses partners (who see no other users' figures) and
// malformed queries; the client shows no figures for a refusal.
TEST_F(DashboardAnalyticsTest, partnersAndMalformedQueriesAreRefused)
{
    // Asks the server directly, past the controller, so the status code itself can be checked. The
    // temporary service lives until the await in the same expression is done.
    const auto status = [](const QString& url) { return await(ApiService().getRequest(url, true)).statusCode; };
    // The same request succeeds before the sign-in changes, so the 403 below comes from the role
    // and not from the address.
    EXPECT_EQ(status(url(kSummary)), 200);
    for (const char* query :
        { "?page=0", "?page=abc", "?page_size=101", "?sort_by=name", "?startDate=2026-13-45", "?endDate=yesterday" })
        EXPECT_EQ(status(url(kBoard) + QString::fromLatin1(query)), 400) << query;
    // Month and day need two digits: 2026-1-5 is refused although it names a real day.
    EXPECT_EQ(status(url(kSummary) + QStringLiteral("?startDate=2026-1-5")), 400);

    // Must come before the controller is registered, since registering sends the loads that are to
    // be refused.
    signInAs(4); // the partner of business 1
    EXPECT_EQ(status(url(kSummary)), 403);
    EXPECT_EQ(status(url(kBoard)), 403);
    DashboardAnalyticsController* c = registered();
    EXPECT_FALSE(c->analytics.peek());
    EXPECT_TRUE(c->leaderboard.state.rows.peek().isEmpty());
    EXPECT_FALSE(c->leaderboard.state.error.peek().isEmpty());
}

TEST(DashboardAnalyticsLeaderboard, ranksRolesAndCountsAsTheTableShowsThem)
{
    // With ten rows a page, the rank is (page - 1) × 10 + index + 1: page 2, index 2 gives 10 + 2
    // + 1 = 13. The colour follows the rank and not the row, so the top row of page 2 isn't gold,
    // and rank 2 shares the colour of the ranks after 3.
    const struct {
        int page, index, rank;
        QRgb badge;
    } ranks[] = {
        { 1, 0, 1, tokens::kRankGold },
        { 1, 1, 2, tokens::kRankOther },
        { 1, 2, 3, tokens::kRankBronze },
        { 2, 0, 11, tokens::kRankOther },
        { 2, 2, 13, tokens::kRankOther },
    };
    for (const auto& r : ranks) {
        EXPECT_EQ(analytics_board::rankOf(r.page, r.index), r.rank);
        EXPECT_EQ(analytics_board::rankColor(r.rank).rgba(), r.badge) << r.rank;
    }
    // The role is matched as a whole and without regard to case: PARTNER has the partner colour,
    // while partners and Master Admin fall back to blue, as does an empty role.
    const struct {
        const char* role;
        QRgb color;
    } roles[] = {
        { "Partner", tokens::kRolePartner },
        { "PARTNER", tokens::kRolePartner },
        { "partners", tokens::kBrandBlue },
        { "Master", tokens::kRoleMaster },
        { "Master Admin", tokens::kBrandBlue },
        { "", tokens::kBrandBlue },
    };
    for (const auto& r : roles)
        EXPECT_EQ(analytics_board::roleColor(QString::fromUtf8(r.role)).rgba(), r.color) << r.role;

    AnalyticsLeaderboardModel model;
    // Checks the model's structure and signals whenever it changes, and aborts the run on a
    // breach. It is declared after the model, so it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EntityRecord a;
    a.id = json::Value(7);
    a.creatorName = QStringLiteral("Sasha Holm");
    a.businessName = QStringLiteral("Harbor & Pine");
    a.role = QStringLiteral("Admin");
    a.totalActivity = 999'999;
    EntityRecord b = a;
    b.id = json::Value("x");
    b.totalActivity = 1'000;
    // The page number goes in with the rows, because the rank column needs it: on page 2 the two
    // rows rank 11 and 12.
    model.setPage({ a, b }, 2);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, AnalyticsLeaderboardModel::Rank).data().toInt(), 11);
    EXPECT_EQ(model.index(1, AnalyticsLeaderboardModel::Rank).data().toInt(), 12);
    // 999,999 / 1,000 is 999.999, which rounds to 1000.0 at one decimal and keeps the K.
    EXPECT_EQ(model.index(0, AnalyticsLeaderboardModel::Count).data().toString(), QStringLiteral("1000.0K"));
    EXPECT_EQ(model.index(1, AnalyticsLeaderboardModel::Count).data().toString(), QStringLiteral("1.0K"));
    EXPECT_EQ(model.recordId(0), 7);
    // The second record's id is the text x, which has no number to give, so -1 stands for it.
    EXPECT_EQ(model.recordId(1), -1);
    model.setPage({}, 1);
    EXPECT_EQ(model.rowCount(), 0);
}
