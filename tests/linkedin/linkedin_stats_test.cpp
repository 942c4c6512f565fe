// The LinkedIn statistics: the reader's number rules and the answers it
// refuses, the range presets and the query they give under a pinned clock
// and zone, and the dashboard controller against the stand-in (the first
// load, a failed reload keeping the old figures, the newest of two quick
// changes winning, the hot lead's pause).

#include "utils/value_formatters.h"
#include "../support/time_zone.h"
#include "linkedin_fixture.h"

#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "utils/json_lenient.h"

#include <cmath>
#include <QUrlQuery>

using testing_support::spinUntil;

namespace {

constexpr const char* kStats = "/ai-sdr/dashboard/stats/";

// Gives nullopt in two cases: text that is no JSON object, which also records a test failure here,
// and an object the reader refuses. A test that expects a refusal therefore still fails if its own
// JSON is mistyped.
std::optional<LinkedinStatsModel> statsOf(const char* text)
{
    const auto object = json::parseObject(QByteArray(text));
    EXPECT_TRUE(object) << text;
    return object ? LinkedinStatsModel::fromJson(*object) : std::nullopt;
}

} // namespace

TEST(LinkedinStatsReaderTest, countsTruncateAndRatesTakeAnyNumberForm)
{
    // Both readers run over the same text, so each row shows where they part. Counts cut toward
    // zero (-3.7 gives -3, not -4). 9007199254740993 is 2^53 + 1: the count keeps it exactly,
    // while the rate rounds to the nearest double, ...992. 1e30 does not fit a qint64 and counts
    // as 0, yet stays a valid rate.
    const struct {
        const char* value;
        qint64 count;
        double rate;
    } cases[] = {
        { "42", 42, 42 },
        { "42.9", 42, 42.9 },
        { "-3.7", -3, -3.7 },
        { "\"42\"", 42, 42 },
        { "\"12.7\"", 12, 12.7 },
        { "\"1e3\"", 1000, 1000 },
        { "\"7.25\"", 7, 7.25 },
        { "\"9007199254740993\"", 9007199254740993LL, 9007199254740992.0 },
        { "\"many\"", 0, 0 },
        { "\"\"", 0, 0 },
        { "true", 0, 0 },
        { "null", 0, 0 },
        { "[1]", 0, 0 },
        { "{}", 0, 0 },
        { "1e30", 0, 1e30 },
    };
    for (const auto& c : cases) {
        const auto v = json::parse(QByteArray(c.value));
        // Stops here on unparsable text, because the next lines dereference the parsed value.
        ASSERT_TRUE(v) << c.value;
        EXPECT_EQ(json::truncatedInteger(&*v), c.count) << c.value;
        EXPECT_DOUBLE_EQ(json::lenientDouble(&*v), c.rate) << c.value;
    }
    // The lead reader's own rule stays apart: a fraction is no whole number.
    EXPECT_EQ(json::wholeInteger(*json::parse("42.9")), 0);
}

TEST(LinkedinStatsReaderTest, anEmptyAnswerHoldsNoFigures)
{
    const auto s = statsOf("{}");
    ASSERT_TRUE(s);
    // A missing count is -1 and a missing rate is NaN, so a real 0 stays distinct from no figure.
    // NaN is unequal even to itself, which is why the rates are checked with isnan and not
    // EXPECT_EQ.
    EXPECT_EQ(s->totalLeads, -1);
    EXPECT_EQ(s->conversion.crmSynced, -1);
    EXPECT_TRUE(std::isnan(s->conversion.repliedRate));
    EXPECT_TRUE(std::isnan(s->scoreDistribution.average));
    EXPECT_TRUE(s->funnel.isEmpty() && s->dailyLeadsTrend.isEmpty() && s->hotLeads.isEmpty() && s->agents.isEmpty());
    EXPECT_TRUE(s->sourceBreakdown.isEmpty());
}

// A figure that is null, of another kind or out of its range is none, never a zero or a 309-digit count.
TEST(LinkedinStatsReaderTest, aNullWrongOrHugeFigureIsNone)
{
    // The values 1e308 and 1e300 are finite doubles, so they parse; they are turned down by range,
    // as a count and as a rate alike. A negative count (-3) is none too. The good figures between
    // the bad ones, 7 and "12.5", must still come through.
    const auto s = statsOf(R"({"total_leads":1e308,"conversion":{"replied":null,"replied_rate":1e308,
        "connected":"twelve","connected_rate":[1],"meeting_booked":-3,"crm_synced":true,"invited":7,
        "invited_rate":"12.5"},"score_distribution":{"buckets":{"hot":1e300},"average":"n/a"}})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totalLeads, -1);
    EXPECT_EQ(s->conversion.replied, -1);
    EXPECT_TRUE(std::isnan(s->conversion.repliedRate));
    EXPECT_EQ(s->conversion.connected, -1);
    EXPECT_TRUE(std::isnan(s->conversion.connectedRate));
    EXPECT_EQ(s->conversion.meetingBooked, -1);
    EXPECT_EQ(s->conversion.crmSynced, -1);
    EXPECT_EQ(s->conversion.invited, 7);
    EXPECT_DOUBLE_EQ(s->conversion.invitedRate, 12.5);
    EXPECT_EQ(s->scoreDistribution.buckets.hot, -1);
    EXPECT_TRUE(std::isnan(s->scoreDistribution.average));
    // Both marks for a missing figure, -1 and NaN, end up as the same dash on screen, while a real
    // count prints as its digits.
    EXPECT_EQ(figure::countText(s->totalLeads), QStringLiteral("\u2014"));
    EXPECT_EQ(figure::percentText(s->conversion.repliedRate), QStringLiteral("\u2014"));
    EXPECT_EQ(figure::countText(s->conversion.invited), QStringLiteral("7"));
}

TEST(LinkedinStatsReaderTest, valuesReadByTheirRules)
{
    // Numbers may come as text, and counts drop their fraction: 3.9 reads as 3 and 1.5 as 1. A
    // list or map field holding a plain text reads as empty and does not fail the answer.
    const auto s = statsOf(R"({"total_leads":"42","conversion":{"replied":3.9,"replied_rate":"7.25",
        "connected_rate":3,"meeting_booked":"2"},"score_distribution":{"buckets":{"hot":"4","low":1.5},
        "average":"55.5"},"recent_activity":null,"daily_leads_trend":[null,{"date":"2025-03-01","count":"4"}],
        "funnel":"none","hot_leads":"none","source_breakdown":{"build_search":"3","grow_page":2.0},
        "agents":[null,{"id":"5","agent_name":"Priya"}],"unknown":[1,2]})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totalLeads, 42);
    EXPECT_EQ(s->conversion.replied, 3);
    EXPECT_DOUBLE_EQ(s->conversion.repliedRate, 7.25);
    EXPECT_DOUBLE_EQ(s->conversion.connectedRate, 3.0);
    EXPECT_EQ(s->conversion.meetingBooked, 2);
    EXPECT_EQ(s->scoreDistribution.buckets.hot, 4);
    EXPECT_EQ(s->scoreDistribution.buckets.low, 1);
    EXPECT_DOUBLE_EQ(s->scoreDistribution.average, 55.5);
    // A section that is null reads like an absent one: its figures are all missing, and the answer
    // stands.
    EXPECT_EQ(s->recentActivity.newLeads7d, -1);
    // The null row is kept as a day without date or count, so the real day sits at index 1. The
    // agents list treats its null row the same way; a null hot lead, by contrast, is left out and
    // counted as unreadable.
    ASSERT_EQ(s->dailyLeadsTrend.size(), 2);
    EXPECT_EQ(s->dailyLeadsTrend[0].date, QString());
    EXPECT_EQ(s->dailyLeadsTrend[0].count, -1);
    EXPECT_EQ(s->dailyLeadsTrend[1].date, QStringLiteral("2025-03-01"));
    EXPECT_EQ(s->dailyLeadsTrend[1].count, 4);
    EXPECT_TRUE(s->funnel.isEmpty());
    EXPECT_TRUE(s->hotLeads.isEmpty());
    EXPECT_EQ(s->sourceBreakdown.value(QStringLiteral("build_search")), 3);
    EXPECT_EQ(s->sourceBreakdown.value(QStringLiteral("grow_page")), 2);
    ASSERT_EQ(s->agents.size(), 2);
    EXPECT_EQ(s->agents[1].id, 5);
    EXPECT_EQ(s->agents[1].agentName, QStringLiteral("Priya"));
    // An array where the breakdown map belongs gives an empty map, and a null conversion gives
    // missing figures. An array as the conversion would fail the whole answer.
    const auto arrayBreakdown = statsOf(R"({"source_breakdown":[1,2],"conversion":null})");
    ASSERT_TRUE(arrayBreakdown);
    EXPECT_TRUE(arrayBreakdown->sourceBreakdown.isEmpty());
    EXPECT_EQ(arrayBreakdown->conversion.totalLeads, -1);
}

TEST(LinkedinStatsReaderTest, aHotLeadIsTheLeadReadAlone)
{
    // The hot leads share the texts that repeat down the list (stages,
    // sources, modes, zones); each lead still holds its own.
    const std::vector<const char*> leads {
        R"({"id": 1, "full_name": "Ana", "sdr_status": "replied", "source_type": "build_search",
            "pipeline_mode": "auto", "timezone": "Europe/Berlin", "like_status": "liked",
            "conversation_status": "open"})",
        R"({"id": 2, "full_name": "Ben", "sdr_status": "replied ", "source_type": "build_search",
            "pipeline_mode": 3, "timezone": "Europe/Berlin", "like_status": "liked", "conversation_status": null})",
        R"({"id": 3, "full_name": "Cem", "sdr_status": "Replied", "source_type": "grow_page",
            "pipeline_mode": "auto", "timezone": "Europe/Bérlin", "like_status": "Liked"})",
    };
    // The list is joined from the very texts that are later parsed one by one, so any difference
    // between the two readings comes from reading them together.
    QByteArray body = R"({"hot_leads": [)";
    for (std::size_t i = 0; i < leads.size(); ++i)
        body += (i ? "," : "") + QByteArray(leads[i]);
    body += "]}";
    // Starts as true so that the check below proves fromBytes wrote it.
    bool empty = true;
    QString error;
    const auto s = LinkedinStatsModel::fromBytes(body, &empty, &error);
    ASSERT_TRUE(s) << error.toStdString();
    EXPECT_FALSE(empty);
    // The sizes must agree before the loop indexes the hot leads by position.
    ASSERT_EQ(s->hotLeads.size(), qsizetype(leads.size()));
    for (std::size_t i = 0; i < leads.size(); ++i) {
        const auto alone = LinkedinLeadModel::fromJson(*json::parseObject(QByteArray(leads[i])));
        ASSERT_TRUE(alone) << leads[i];
        const LinkedinLeadModel& hot = s->hotLeads.at(qsizetype(i));
        SCOPED_TRACE(leads[i]);
        EXPECT_EQ(hot.id, alone->id);
        EXPECT_EQ(hot.fullName, alone->fullName);
        EXPECT_EQ(hot.sdrStatus, alone->sdrStatus);
        EXPECT_EQ(hot.sourceType, alone->sourceType);
        EXPECT_EQ(hot.pipelineMode, alone->pipelineMode);
        EXPECT_EQ(hot.timezone, alone->timezone);
        EXPECT_EQ(hot.likeStatus, alone->likeStatus);
        EXPECT_EQ(hot.conversationStatus, alone->conversationStatus);
    }
    // The near twins are the point of the sample: a trailing space, a capital letter and an accent
    // each make a different text. Sharing that trimmed or folded its key would hand one lead the
    // text of another.
    EXPECT_EQ(s->hotLeads.at(1).sdrStatus, QStringLiteral("replied "));
    // A number in a text field is read as its digits.
    EXPECT_EQ(s->hotLeads.at(1).pipelineMode, QStringLiteral("3"));
    EXPECT_EQ(s->hotLeads.at(2).timezone, QStringLiteral("Europe/Bérlin"));
}

TEST(LinkedinStatsReaderTest, aBrokenObjectFailsTheAnswerAnUnreadableRowIsLeftOutAndCounted)
{
    // These sections are single objects, so one of the wrong kind leaves nothing to skip and the
    // reader gives no model at all.
    for (const char* text : {
             R"({"conversion":[]})",
             R"({"score_distribution":5})",
             R"({"score_distribution":{"buckets":"all"}})",
             R"({"recent_activity":"week"})",
         })
        EXPECT_FALSE(statsOf(text)) << text;
    // One row that cannot be read costs only itself: the rows beside it stay.
    const struct {
        const char* text;
        // One tally for the four lists together: the row with a bad entry in each of them expects
        // 4 and four empty lists.
        qint64 unreadable;
        qsizetype funnel, days, hotLeads, agents;
    } rows[] = {
        { R"({"hot_leads":[null,{"id":1}]})", 1, 0, 0, 1, 0 },
        { R"({"daily_leads_trend":[{"date":20250301},{"date":"2025-03-02","count":2}]})", 1, 0, 1, 0, 0 },
        { R"({"daily_leads_trend":[3,{"date":"2025-03-02"}]})", 1, 0, 1, 0, 0 },
        { R"({"funnel":[{"stage":false},{"stage":"invited","count":4}]})", 1, 1, 0, 0, 0 },
        { R"({"agents":[{"agent_name":7},{"id":2,"agent_name":"Scout"}]})", 1, 0, 0, 0, 1 },
        { R"({"funnel":["x"],"agents":[[1]],"hot_leads":[5],"daily_leads_trend":[true]})", 4, 0, 0, 0, 0 },
        // A hot lead's text of another kind only reads as missing.
        { R"({"hot_leads":[{"id":1,"latest_post":12345}]})", 0, 0, 0, 1, 0 },
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.text);
        const auto stats = statsOf(c.text);
        ASSERT_TRUE(stats);
        EXPECT_EQ(stats->unreadable, c.unreadable);
        EXPECT_EQ(stats->funnel.size(), c.funnel);
        EXPECT_EQ(stats->dailyLeadsTrend.size(), c.days);
        EXPECT_EQ(stats->hotLeads.size(), c.hotLeads);
        EXPECT_EQ(stats->agents.size(), c.agents);
    }
}

TEST(LinkedinDashboardRangeTest, presetsGiveTheirLocalDatesAgainstOneNow)
{
    // Must stand before the times are built: a QDateTime made without a zone is local time, and
    // the expected dates hold for New York.
    const testing_support::ScopedTimeZone zone("America/New_York");
    // 00:30 local on 10 March, two days after the clocks went forward: a
    // week and a month back are counted in seconds, so they land at 23:30
    // the evening before the calendar day.
    const QDateTime now(QDate(2026, 3, 10), QTime(0, 30, 0));
    // Last Week is 7 x 24 hours before 00:30 on 10 March. The clock change in between takes an
    // hour, giving 23:30 on 2 March, hence 03-02 and not 03-03. Last Month goes back 30 days the
    // same way and lands on 7 February. A null date means the preset sets no bound; an unknown
    // label does the same.
    const struct {
        const char* label;
        const char* from;
        const char* to;
    } cases[] = {
        { "All Time", nullptr, nullptr },
        { "Today", "2026-03-10", "2026-03-10" },
        { "Yesterday", "2026-03-09", "2026-03-09" },
        { "Last Week", "2026-03-02", "2026-03-10" },
        { "Last Month", "2026-02-07", "2026-03-10" },
        { "Last Year", "2025-03-10", "2026-03-10" },
        { "Custom Range", nullptr, nullptr },
        { "Someday", nullptr, nullptr },
    };
    for (const auto& c : cases) {
        const auto range = LinkedinDashboardController::presetRange(QString::fromLatin1(c.label), now);
        // Presence is compared first because the optionals are dereferenced below.
        ASSERT_EQ(range.from.has_value(), c.from != nullptr) << c.label;
        ASSERT_EQ(range.to.has_value(), c.to != nullptr) << c.label;
        if (c.from) {
            EXPECT_EQ(range.from->toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(c.from)) << c.label;
            EXPECT_EQ(range.to->toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(c.to)) << c.label;
        }
    }
    // Today spans the whole local day, from its first second to its last, whatever the time of
    // now.
    const auto today = LinkedinDashboardController::presetRange(QStringLiteral("Today"), now);
    EXPECT_EQ(today.from->time(), QTime(0, 0, 0));
    EXPECT_EQ(today.to->time(), QTime(23, 59, 59));
    // With no filters there is nothing after the question mark.
    EXPECT_EQ(LinkedinDashboardController::statsUrl({}).section(QLatin1Char('?'), 1), QString());
    // Only the end of the address is compared, so the test does not depend on the host in front of
    // it.
    EXPECT_TRUE(
        LinkedinDashboardController::statsUrl({ { QStringLiteral("agent"), QStringLiteral("3") },
                                                  { QStringLiteral("date_from"), QStringLiteral("2026-03-03") } })
            .endsWith(QStringLiteral("/ai-sdr/dashboard/stats/?agent=3&date_from=2026-03-03")));
}

// Adds the two waits the dashboard tests share: one for the first load and one for the reload
// after each change.
class LinkedinDashboardTest : public LinkedinTest {
protected:
    LinkedinDashboardController* opened()
    {
        auto* c = core::put<LinkedinDashboardController>();
        // Waits for both flags, since the tests go on to use the agents list as well as the
        // figures. It is an EXPECT because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->statsLoading.peek(); }));
        return c;
    }
    void settle(LinkedinDashboardController* c)
    {
        // The flag is looked at first, and waitForAnswers is asked only once it is down. A failed
        // ASSERT leaves this function alone; the calling test runs on.
        ASSERT_TRUE(spinUntil([c] { return !c->statsLoading.peek() && testing_support::waitForAnswers(); }));
    }
};

TEST_F(LinkedinDashboardTest, opensOnAllAgentsAndAllTimeWithNoQuery)
{
    auto* c = opened();
    // Opening asks for the statistics exactly once; the choice of agent and range must not set off
    // a second load.
    EXPECT_EQ(calls(kStats), 1);
    EXPECT_EQ(lastRawQuery(kStats), QString());
    EXPECT_FALSE(c->selectedAgent.peek());
    ASSERT_TRUE(c->stats.peek());
    const LinkedinStatsModel& s = *c->stats.peek();
    EXPECT_GT(s.totalLeads, 100);
    EXPECT_EQ(s.hotLeads.size(), 30);
    EXPECT_FALSE(s.dailyLeadsTrend.isEmpty());
    EXPECT_GT(s.conversion.messaged, 0); // sent as a text
    EXPECT_GT(s.scoreDistribution.average, 0.0);
    EXPECT_TRUE(c->errorText.peek().isEmpty());
}

TEST_F(LinkedinDashboardTest, filtersFollowTheChoiceAndCustomWithoutBothEndsSendsNoDates)
{
    auto* c = opened();
    // 21:00 in New York is already the next day in UTC: the local date is sent.
    const testing_support::ScopedTimeZone zone("America/New_York");
    // Replaces the clock the presets are counted from. The time is built inside the lambda, at
    // each call, so it is read in the zone set above.
    LinkedinMainController::ui().now = [] { return QDateTime(QDate(2026, 3, 10), QTime(21, 0, 0)); };
    c->onAgentChanged(c->agents.peek().first());
    settle(c);
    const QString agent = QString::number(c->agents.peek().first().id);
    EXPECT_EQ(lastRawQuery(kStats), QStringLiteral("agent=") + agent);
    c->onDateRangeSelected(QStringLiteral("Last Week"));
    settle(c);
    // At 21:00 on 10 March it is 01:00 on the 11th in UTC, yet date_to stays on the 10th. Seven
    // days of seconds back is 20:00 on 3 March, so here the lost hour does not change the date.
    EXPECT_EQ(lastRawQuery(kStats), QStringLiteral("agent=%1&date_from=2026-03-03&date_to=2026-03-10").arg(agent));
    // Only a start is given. The choice is still shown as Custom Range, but the query drops last
    // week's dates and sends no half range.
    c->onDateRangeSelected(QStringLiteral("Custom Range"), QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    settle(c);
    EXPECT_EQ(c->selectedRange.peek(), QStringLiteral("Custom Range"));
    EXPECT_EQ(lastRawQuery(kStats), QStringLiteral("agent=") + agent);
    // With both ends the dates are sent; the hours 9:00 and 18:00 are not.
    c->onDateRangeSelected(QStringLiteral("Custom Range"), QDateTime(QDate(2026, 1, 2), QTime(9, 0)),
        QDateTime(QDate(2026, 1, 20), QTime(18, 0)));
    settle(c);
    EXPECT_EQ(lastRawQuery(kStats), QStringLiteral("agent=%1&date_from=2026-01-02&date_to=2026-01-20").arg(agent));
    // Clearing the agent leaves the chosen range in force: the two filters are kept apart.
    c->onAgentChanged(std::nullopt);
    settle(c);
    EXPECT_EQ(lastRawQuery(kStats), QStringLiteral("date_from=2026-01-02&date_to=2026-01-20"));
    c->onDateRangeSelected(QStringLiteral("All Time"));
    settle(c);
    EXPECT_EQ(lastRawQuery(kStats), QString());
}

TEST_F(LinkedinDashboardTest, aFailedReloadKeepsTheLastGoodFigures)
{
    auto* c = opened();
    // Taken before any failure, as the figure each failed reload must leave standing.
    const qint64 total = c->stats.peek()->totalLeads;
    const struct {
        int status;
        bool malformed;
        const char* text;
    } cases[] = {
        { 500, false, "The server ran into a problem. Try again in a moment." },
        { 0, true, "The server's answer could not be read." },
    };
    for (const auto& k : cases) {
        // The failure is armed before the change because it applies to the next request for that
        // path.
        if (k.malformed)
            server().malformNext(kStats);
        else
            server().failNext(kStats, k.status);
        // The second round picks Today again, and that must still send a request: the error text
        // has to change to the one for an unreadable answer.
        c->onDateRangeSelected(QStringLiteral("Today"));
        settle(c);
        EXPECT_EQ(c->errorText.peek(), QString::fromLatin1(k.text));
        ASSERT_TRUE(c->stats.peek());
        EXPECT_EQ(c->stats.peek()->totalLeads, total);
    }
    // Another user's agent is refused.
    LinkedinAccountModel foreign;
    // The id alone is enough here, as the agent is sent to the server by id.
    foreign.id = 2;
    c->onAgentChanged(foreign);
    settle(c);
    EXPECT_EQ(c->errorText.peek(),
        QStringLiteral("Your role does not allow this. Ask an admin of your business for access."));
    EXPECT_EQ(c->stats.peek()->totalLeads, total);
}

TEST_F(LinkedinDashboardTest, ofTwoQuickChangesTheNewerAnswerStays)
{
    auto* c = opened();
    // The first (all agents) answers late; the second (one agent) at once.
    server().delayNext(kStats, 400);
    // The delay set just before is used up by this request, so the one that follows overtakes it
    // by up to 400 ms.
    c->onDateRangeSelected(QStringLiteral("Last Year"));
    c->onAgentChanged(c->agents.peek().first());
    settle(c);
    ASSERT_TRUE(c->stats.peek());
    // Had the late answer won, the agents of the whole account would be listed here, not the
    // chosen one alone.
    for (const AgentModel& a : c->stats.peek()->agents)
        EXPECT_EQ(a.id, c->agents.peek().first().id);
    // Dropping the older answer must not leave the loading flag raised.
    EXPECT_FALSE(c->statsLoading.peek());
}

// An answer of megabytes (a hot lead's reason of 3 MB) is read off the
// window's thread and kept whole; one superseded while it was read is dropped.
TEST_F(LinkedinDashboardTest, aStatsAnswerOfMegabytesIsReadWholeAndASupersededOneDropped)
{
    auto* c = opened();
    const std::string reason(3 * 1024 * 1024, 'r');
    // Swaps the first hot lead's reason for the long text. It holds its own copy of that text, and
    // an answer without hot leads passes through unchanged.
    const auto huge = [reason](const std::string& body) {
        auto o = json::parseObject(QByteArray::fromStdString(body));
        if (!o || !o->contains("hot_leads") || !o->at("hot_leads").is_array() || o->at("hot_leads").as_array().empty())
            return body;
        o->at("hot_leads").as_array().at(0).as_object()["hot_lead_reason"] = reason;
        return json::serialize(*o).toStdString();
    };
    server().rewriteNext(kStats, huge);
    c->onDateRangeSelected(QStringLiteral("Last Year"));
    settle(c);
    ASSERT_TRUE(c->stats.peek());
    ASSERT_FALSE(c->stats.peek()->hotLeads.isEmpty());
    // The sizes can be compared directly because the text is plain ASCII: each byte becomes one
    // QString unit, 3145728 in all.
    EXPECT_EQ(c->stats.peek()->hotLeads.first().hotLeadReason.value_or(QString()).size(), qsizetype(reason.size()));
    EXPECT_TRUE(c->errorText.peek().isEmpty());

    // A large answer of all agents, then at once one of the first agent.
    server().rewriteNext(kStats, huge);
    // Counted before the change, so the wait below can tell the new request from earlier ones.
    const int before = calls(kStats);
    c->onDateRangeSelected(QStringLiteral("All Time"));
    // Holds the agent change back until the large request has reached the server, so that a
    // request already under way is the one superseded.
    ASSERT_TRUE(spinUntil([&] { return calls(kStats) > before; }));
    c->onAgentChanged(c->agents.peek().first());
    settle(c);
    ASSERT_TRUE(c->stats.peek());
    for (const AgentModel& a : c->stats.peek()->agents)
        EXPECT_EQ(a.id, c->agents.peek().first().id);
}

TEST_F(LinkedinDashboardTest, aHotLeadPauseReplacesThatLeadAndA201IsAFailure)
{
    auto* c = opened();
    // A copy, not a reference: the pause replaces this entry in the list, and the old state is
    // needed for comparison.
    const LinkedinLeadModel lead = c->stats.peek()->hotLeads[2];
    testing_support::await(c->onHotLeadPause(lead));
    EXPECT_EQ(c->stats.peek()->hotLeads[2].agentPaused, !lead.agentPaused);
    const std::string path = "/ai-sdr/leads/" + std::to_string(lead.id) + "/";
    // The pause goes to the lead's own path, so the failure is armed there. 201 is a success code
    // in HTTP, but this call does not accept it.
    server().failNext(path, 201);
    // Passes the lead as it now stands in the list, already flipped by the first pause.
    testing_support::await(c->onHotLeadPause(c->stats.peek()->hotLeads[2]));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Failed to update (201)")));
    // If the lead began unpaused, the first call made it paused and the failed second one must
    // leave it paused.
    EXPECT_EQ(c->stats.peek()->hotLeads[2].agentPaused, !lead.agentPaused);
}
