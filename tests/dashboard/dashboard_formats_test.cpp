// The dashboard's number texts and the periods of its date filter.

#include "controller/dashboard/dashboard_controller.h"
#include "models/dashboard/dashboard_date_filter.h"
#include "models/dashboard/dashboard_stats.h"
#include "models/dashboard/team_performance_model.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

namespace periods = dashboard_periods;

// Each pair holds a value and the exact text expected for it. The unit is picked from the value
// before it is rounded: 999.5 is below 1'000, so it becomes "$1000" and not "$1.0K", and 999'999
// stays in thousands as "$1000.0K". A negative value gets no unit, so -5'000 is written out whole.
TEST(DashboardFormats, currencyByUnitWithTiesAwayFromZero)
{
    // The upper limit lies between two of the rows: 999e12 still reads as billions, while 1e15 is
    // already a dash. Move either row only together with the limit in the formatter.
    const std::pair<double, const char*> cases[] = {
        { 0, "$0" },
        { 999.4, "$999" },
        { 999.5, "$1000" },
        { 999.6, "$1000" },
        { 1'000, "$1.0K" },
        { 1'500, "$1.5K" },
        { 1'250, "$1.3K" }, // a tie rounds up, not to the even tenth
        { 1'050, "$1.1K" }, // 1.05 is not exact in binary: still up
        { 999'999, "$1000.0K" },
        { 1'000'000, "$1.0M" },
        { 2'500'000'000, "$2.5B" },
        { -5'000, "$-5000" },
        { -0.5, "$-1" },
        // No figure: not hundreds of digits, nor an undefined conversion.
        { 1e300, "\u2014" },
        { -1e300, "\u2014" },
        { 1e15, "\u2014" },
        { HUGE_VAL, "\u2014" },
        { std::nan(""), "\u2014" },
        { 999e12, "$999000.0B" },
    };
    // The value streamed after the check names the failing row, since all the rows share this one
    // line.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DashboardController::formatCurrency(value), QString::fromUtf8(text)) << value;
}

TEST(DashboardFormats, countsByUnit)
{
    const std::pair<qint64, const char*> cases[] = {
        { 0, "0" },
        { 999, "999" },
        { 1'000, "1.0K" },
        { 1'050, "1.1K" },
        { 1'200, "1.2K" },
        { 999'949, "999.9K" },
        { 999'999, "1000.0K" },
        { 1'000'000, "1.0M" },
        { 1'250'000, "1.3M" },
        // No count: below nothing, or past what any count of records can be.
        { -1'500, "\u2014" },
        { -1, "\u2014" },
        { 2'000'000'000'000, "\u2014" },
        { std::numeric_limits<qint64>::max(), "\u2014" },
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(DashboardController::formatNumber(count), QString::fromUtf8(text)) << count;
}

// A filter needs its type, its start and its end together. The cases take away all three, then the
// end, then the type, and an inactive filter must leave an address exactly as it was.
TEST(DashboardDateFilter, isActiveOnlyWithTypeAndBothDates)
{
    const QDate may1(2024, 5, 1), may31(2024, 5, 31);
    EXPECT_FALSE(DashboardDateFilter().isActive());
    EXPECT_EQ(DashboardDateFilter().label(), QStringLiteral("Default"));
    EXPECT_FALSE(DashboardDateFilter(QStringLiteral("custom"), may1, {}, QStringLiteral("x")).isActive());
    EXPECT_FALSE(DashboardDateFilter({}, may1, may31, QStringLiteral("x")).isActive());
    const DashboardDateFilter month(QStringLiteral("month"), may1, may31, QStringLiteral("May 2024"));
    EXPECT_TRUE(month.isActive());
    // The addresses are compared as whole strings, so the order startDate, endDate, type is part
    // of what is checked. A path without a query gets "?" before the first item, one that has a
    // query gets "&".
    EXPECT_EQ(month.withFilter(QStringLiteral("/dashboard/stats/")),
        QStringLiteral("/dashboard/stats/?startDate=2024-05-01&endDate=2024-05-31&type=month"));
    EXPECT_EQ(month.withFilter(QStringLiteral("/tasks/?ordering=-created_on&page=1&page_size=3")),
        QStringLiteral("/tasks/?ordering=-created_on&page=1&page_size=3&startDate=2024-05-01&endDate=2024-05-31"
                       "&type=month"));
    // With the end date missing nothing is added at all: the server is never sent half a period.
    EXPECT_EQ(DashboardDateFilter(QStringLiteral("custom"), may1, {}, QStringLiteral("x"))
                  .withFilter(QStringLiteral("/dashboard/stats/")),
        QStringLiteral("/dashboard/stats/"));
    // The year is filled to four digits.
    EXPECT_EQ(DashboardDateFilter::isoDay(QDate(812, 3, 4)), QStringLiteral("0812-03-04"));
}

// Weeks here are runs of seven days counted from day 1, whatever weekday that is, and the last run
// takes the days left over. The day within the given month does not matter, which is why the cases
// pass the 10th, the 1st, the 31st and the 2nd.
TEST(DashboardDateFilter, weeksOfMonthStartOnTheFirst)
{
    // The four months have 29, 28, 31 and 30 days. With 28 there is no fifth week; with 29 the
    // fifth is the single day "29-29".
    const struct {
        QDate month;
        QStringList labels;
    } cases[] = {
        { QDate(2024, 2, 10),
            { "Week 1 (01-07)", "Week 2 (08-14)", "Week 3 (15-21)", "Week 4 (22-28)", "Week 5 (29-29)" } },
        { QDate(2023, 2, 1), { "Week 1 (01-07)", "Week 2 (08-14)", "Week 3 (15-21)", "Week 4 (22-28)" } },
        { QDate(2025, 1, 31),
            { "Week 1 (01-07)", "Week 2 (08-14)", "Week 3 (15-21)", "Week 4 (22-28)", "Week 5 (29-31)" } },
        { QDate(2025, 4, 2),
            { "Week 1 (01-07)", "Week 2 (08-14)", "Week 3 (15-21)", "Week 4 (22-28)", "Week 5 (29-30)" } },
    };
    for (const auto& c : cases) {
        QStringList labels;
        for (const periods::Period& p : periods::weeksOf(c.month))
            labels << p.label;
        // Comparing the whole list also catches a week too many or too few, not just a wrong
        // label.
        EXPECT_EQ(labels, c.labels) << c.month.toString(Qt::ISODate).toStdString();
    }
    // Index 2 is the third week: it starts on day 2 * 7 + 1 = 15 and ends on day 21.
    const periods::Period third = periods::weeksOf(QDate(2025, 3, 1)).at(2);
    const DashboardDateFilter f = periods::filterOf(periods::Mode::Weekly, third);
    EXPECT_EQ(f.type(), QStringLiteral("week"));
    EXPECT_EQ(f.start(), QDate(2025, 3, 15));
    EXPECT_EQ(f.end(), QDate(2025, 3, 21));
    EXPECT_EQ(f.label(), QStringLiteral("Week 3 (15-21)"));
}

TEST(DashboardDateFilter, monthsYearsCustomAndSteps)
{
    const auto months = periods::monthsOf(2024);
    ASSERT_EQ(months.size(), 12);
    // Index 1 is February, and 2024 is a leap year, so the period has to end on the 29th.
    EXPECT_EQ(months.at(1), (periods::Period { QDate(2024, 2, 1), QDate(2024, 2, 29), QStringLiteral("Feb 2024") }));
    const DashboardDateFilter march = periods::filterOf(periods::Mode::Monthly, periods::monthsOf(2025).at(2));
    EXPECT_EQ(march.type(), QStringLiteral("month"));
    EXPECT_EQ(march.end(), QDate(2025, 3, 31));
    EXPECT_EQ(march.label(), QStringLiteral("Mar 2025"));

    const auto years = periods::yearsAround(2025);
    EXPECT_EQ(years.first().label, QStringLiteral("2019"));
    EXPECT_EQ(years.last().label, QStringLiteral("2030"));
    // One annual step moves on by the whole page of twelve years: 2019 to 2030 is followed by 2031
    // to 2042, with no year repeated or left out.
    const QDate next = periods::stepCursor(periods::Mode::Annual, QDate(2025, 6, 9), 1);
    EXPECT_EQ(periods::yearsAround(next.year()).first().label, QStringLiteral("2031"));
    EXPECT_EQ(periods::yearsAround(next.year()).last().label, QStringLiteral("2042"));
    // Index 6 of a list that starts at 2019 is 2025.
    EXPECT_EQ(periods::filterOf(periods::Mode::Annual, years.at(6)).end(), QDate(2025, 12, 31));

    // The weekly view steps by a month and the monthly view by a year, both landing on the first
    // of a month. That keeps the date valid: one year after 29 February 2024 there is no 29
    // February, so the cursor becomes 1 February 2025. The custom view has nothing to page through
    // and keeps its date.
    EXPECT_EQ(periods::stepCursor(periods::Mode::Weekly, QDate(2025, 1, 31), -1), QDate(2024, 12, 1));
    EXPECT_EQ(periods::stepCursor(periods::Mode::Monthly, QDate(2024, 2, 29), 1), QDate(2025, 2, 1));
    EXPECT_EQ(periods::stepCursor(periods::Mode::Custom, QDate(2024, 2, 29), 1), QDate(2024, 2, 29));

    const DashboardDateFilter custom = periods::customFilter(QDate(2025, 3, 5), QDate(2025, 3, 20));
    EXPECT_EQ(custom.type(), QStringLiteral("custom"));
    // The label shown to the user puts the day first, while fmtIso below puts the year first for
    // the same date.
    EXPECT_EQ(custom.label(), QStringLiteral("05/03/2025 – 20/03/2025"));
    EXPECT_EQ(periods::fmtIso(QDate(2025, 3, 5)), QStringLiteral("2025-03-05"));

    EXPECT_EQ(periods::modeOf(QStringLiteral("month")), periods::Mode::Monthly);
    // An empty or unknown type falls back to the weekly view, so there is a view to open even when
    // no filter is set.
    EXPECT_EQ(periods::modeOf(QString()), periods::Mode::Weekly);
    EXPECT_EQ(periods::modeOf(QStringLiteral("quarter")), periods::Mode::Weekly);
}

TEST(DashboardRecords, aTeamRowWithAFieldOfTheWrongKindStaysAndOneWithoutItsNameIsCounted)
{
    // A text that does not parse becomes an empty object, and the last check shows that an empty
    // object is accepted as a page. A new case must therefore check its rows too, or a typing
    // error in its JSON could go unnoticed.
    const auto read = [](const char* text) {
        return TeamPerformanceModel::fromJson(json::parseObject(QByteArray(text)).value_or(json::Object()));
    };
    const auto ok = read(R"({"success":true,"data":{"team_performance":[{"id":4,"name":"A","winRate":72.5,
        "dealsWon":3}],"total_team_members":9}})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->data.totalTeamMembers, 9);
    EXPECT_DOUBLE_EQ(ok->data.teamPerformance.at(0).winRate, 72.5);
    EXPECT_EQ(ok->data.unreadable, 0);
    // A field of the wrong kind reads as missing; the member stays.
    const auto odd = read(R"({"data":{"team_performance":[{"id":4,"name":"A","dealsWon":"3","leads":2.5}]}})");
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->data.teamPerformance.size(), 1);
    EXPECT_EQ(odd->data.teamPerformance.at(0).name, QStringLiteral("A"));
    // No object, no name, no id: left out and counted, the others stay.
    const auto some = read(R"({"data":{"team_performance":[7,{"winRate":"70"},{"id":5,"name":null},
        {"id":6,"name":"B"}]}})");
    // Of the four entries, 7 is no object, the second has neither id nor name and the third has a
    // null name. Only id 6 is kept, which makes 3 unreadable.
    ASSERT_TRUE(some);
    ASSERT_EQ(some->data.teamPerformance.size(), 1);
    EXPECT_EQ(some->data.teamPerformance.at(0).id, 6);
    EXPECT_EQ(some->data.unreadable, 3);
    // A list of another shape is no page.
    EXPECT_FALSE(read(R"({"data":{"team_performance":{"id":4}}})"));
    // A missing list is accepted where a list of the wrong shape is refused, and a "success" that
    // is no boolean does not refuse the answer either.
    EXPECT_TRUE(read(R"({"success":"yes"})"));
    EXPECT_TRUE(read(R"({})"));
}

// The stats are stricter than the team page: an answer without any group of figures is refused
// with an error text, so the cards cannot show zeros that the server never sent.
TEST(DashboardStats, anAnswerWithoutItsFiguresIsNoAnswerOfZeros)
{
    for (const char* body :
        { R"({})", R"({"success": true})", R"({"success": true, "data": null})", R"({"detail": "Not found."})" }) {
        // A new string for each body, so that the text left by one refusal cannot satisfy the
        // check for the next.
        QString error;
        EXPECT_FALSE(DashboardStatsModel::fromJson(json::parseObject(QByteArray(body)).value(), &error)) << body;
        EXPECT_FALSE(error.isEmpty()) << body;
    }
    const auto figures = DashboardStatsModel::fromJson(
        json::parseObject(QByteArray(R"({"success": true, "data": {"contacts": {"total": 4}}})")).value());
    // One readable group is enough for the answer to count.
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->data.contacts.total, 4);

    // Null or wrong-kind figures are no zeros: each is shown as "—".
    const auto nulls = DashboardStatsModel::fromJson(
        json::parseObject(QByteArray(
                              R"({"success": true, "data": {"contacts": {"total": null, "new_this_week": "n/a"},
            "deals": {"pipeline_value": null, "pipeline_count": 1e308}, "leads": {"hot": [1]}}})"))
            .value());
    // Each figure below is missing in another way: null, a text, a number too large for a count, a
    // list in place of a number, and for the companies a group that is absent altogether.
    ASSERT_TRUE(nulls);
    EXPECT_EQ(DashboardController::formatNumber(nulls->data.contacts.total), QStringLiteral("\u2014"));
    EXPECT_EQ(DashboardController::formatNumber(nulls->data.contacts.newThisWeek), QStringLiteral("\u2014"));
    EXPECT_EQ(DashboardController::formatCurrency(nulls->data.deals.pipelineValue), QStringLiteral("\u2014"));
    EXPECT_EQ(DashboardController::formatNumber(nulls->data.deals.pipelineCount), QStringLiteral("\u2014"));
    EXPECT_EQ(DashboardController::formatNumber(nulls->data.leads.hot), QStringLiteral("\u2014"));
    EXPECT_EQ(DashboardController::formatNumber(nulls->data.companies.total), QStringLiteral("\u2014"));
    // Every group null or of another shape: no answer at all.
    QString error;
    EXPECT_FALSE(DashboardStatsModel::fromJson(
        json::parseObject(QByteArray(R"({"data": {"contacts": null, "leads": null, "deals": null}})")).value(),
        &error));
    // A group that is an empty object counts as no figures, just like a null one.
    EXPECT_FALSE(DashboardStatsModel::fromJson(
        json::parseObject(QByteArray(R"({"data": {"contacts": [1], "leads": {}}})")).value(), &error));
}
