/*
 * Runs tables of inputs and expected texts through the formatters for revenue, dates, durations,
 * numbers and figure ranges. Each table is walked by one loop that streams the input into the
 * failure message, so a broken row names itself and the later rows still run. The formatters take
 * some of their answer from process-wide state: the dates from the local time zone, the number and
 * pattern helpers potentially from the default locale. Tests that depend on either set it first
 * and compare afterwards, so the order of statements matters there.
 */
#include "../support/time_zone.h"
#include "utils/locale_format.h"
#include "utils/value_formatters.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// One row of a text-to-text table. Both sides are UTF-8 literals and go through q() before they
// are compared.
struct TextCase {
    const char* input;
    const char* expected;
};

// Decodes as UTF-8 because the tables hold signs such as ₹ and €, which take several bytes each; a
// Latin-1 reading would turn each into several characters.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(RevenueFormatterTest, formatsAmountsAsTheScreensShowThem)
{
    // The amount is worked out in full first and then given the largest suffix it reaches, so the
    // unit in the input need not come back: 12 lakh is 1,200,000 and shows as 1.2M. The suffix is
    // chosen before rounding, which is why 99,999 becomes 100.0K and not 1.0L. Amounts with a
    // suffix keep one decimal, those without have none. A minus sign is dropped, and zero or a
    // text without digits gives an empty text.
    const TextCase cases[] = {
        { "", "" },
        { "0", "" },
        { "no digits here", "" },
        { "₹2 Cr", "₹2.0Cr" },
        { "USD 2 million", "$2.0M" },
        { "1,50,00,000", "₹1.5Cr" },
        { "-5000", "₹5.0K" },
        { "Europe office 300", "€300" },
        // A unit written against the digits is not a word of its own.
        { "5k", "₹5" },
        { "2.5M", "₹3" },
        { "5 k", "₹5.0K" },
        // Rounding below the first threshold is not tested against it again.
        { "999.6", "₹1000" },
        // The first unit word in list order wins.
        { "2 k cr", "₹2.0K" },
        { "2500000", "₹2.5M" },
        // Crore before million, lakh before thousand.
        { "150000000", "₹15.0Cr" },
        { "500000", "₹5.0L" },
        { "1000000000", "₹1.0B" },
        { "gbp 12 lakh", "£1.2M" },
        // Halves go up: 2.25 lakh is 2.3L, not printf's 2.2L.
        { "2.25 lakh", "₹2.3L" },
        { "£ 1,250", "£1.3K" },
        { "$2.5", "$3" },
        { "€0.4", "€0" },
        { "3 billion", "₹3.0B" },
        { "99,999", "₹100.0K" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RevenueFormatter::toFormattedRevenue(q(c.input)), q(c.expected)) << c.input;
}

TEST(RevenueFormatterTest, currencySymbolIsTheFirstHitOfTheTable)
{
    // The order of the table decides, not the order in the text: "€5 usd" gives $. A currency code
    // also matches inside a longer word and in either case, as "Europe 5" shows. With no hit at
    // all the answer is ₹, even for an empty text.
    const TextCase cases[] = {
        { "500", "₹" },
        { "INR 500", "₹" },
        { "$ 40", "$" },
        { "40 usd", "$" },
        { "€ 5", "€" },
        { "Europe 5", "€" },
        { "£9", "£" },
        { "GBP 9", "£" },
        { "$ and €", "$" },
        { "€5 usd", "$" },
        { "₹5 and $6", "₹" },
        { "", "₹" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RevenueFormatter::currencySymbol(q(c.input)), q(c.expected)) << c.input;
}

TEST(RevenueFormatterTest, revenueValueReadsTheFirstNumberTimesItsUnit)
{
    struct Case {
        const char* input;
        double expected;
    };
    // Units count only as whole words, so "7 km" stays 7. For "10 lakh 2 crore" the first number
    // is taken once with one unit, 10 × 100,000 = 1e6; later pairs are not added. No number reads
    // as 0, and the sign is lost here too.
    const Case cases[] = {
        { "", 0 },
        { "   ", 0 },
        { "abc", 0 },
        { "-7", 7 },
        { "12.5 thousand", 12500 },
        { "3 lac", 300000 },
        { "1 billion", 1e9 },
        { "4 crore", 4e7 },
        { "2 M", 2e6 },
        { "1,234.5", 1234.5 },
        { "7 km", 7 },
        { "10 lakh 2 crore", 1e6 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RevenueFormatter::toRevenueValue(q(c.input)), c.expected) << c.input;
}

TEST(ReadableDateTest, relativeTimeCountsWholeUnitsBack)
{
    // A fixed local wall time stands in for the clock, so the results don't change with the day
    // the test runs. Midday in mid-June also keeps the rows near it clear of a change of month.
    const QDateTime now(QDate(2025, 6, 15), QTime(12, 0, 0));
    // Writes no zone suffix, so the parser has to take the text as local time, the same as now.
    // The row ending in Z converts to UTC first and therefore holds in whatever zone the machine
    // has.
    const auto iso = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); };
    struct Case {
        QString input;
        const char* expected;
    };
    // Units are cut off, not rounded: 23 h 59 min is still "23 hr ago". From seven days back the
    // month name takes over, with the year added only when it differs from that of now. Times in
    // the future read "just now", and a text that is no date comes back unchanged.
    const Case cases[] = {
        { iso(now.addSecs(-59)), "just now" },
        { iso(now.addSecs(-60)), "1 min ago" },
        { iso(now.addSecs(-59 * 60)), "59 min ago" },
        { iso(now.addSecs(-(23 * 3600 + 59 * 60))), "23 hr ago" },
        { iso(now.addDays(-2)), "2 day ago" },
        { iso(now.addSecs(-(6 * 86400 + 23 * 3600))), "6 day ago" },
        { iso(now.addDays(-7)), "Jun" },
        { iso(now.addDays(1)), "just now" },
        { QStringLiteral("2024-03-05T10:00:00"), "Mar 2024" },
        { QStringLiteral("2025-01-02"), "Jan" },
        { now.toUTC().addSecs(-300).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")), "5 min ago" },
        { QStringLiteral("yesterday"), "yesterday" },
        { QString(), "" },
        // Years far off still count without overflowing.
        { QStringLiteral("999999-06-15T12:00:00Z"), "just now" },
        { QStringLiteral("0001-06-15T12:00:00Z"), "Jun 0001" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableDateExtension::toRelativeTime(c.input, now), q(c.expected)) << c.input.toStdString();
}

TEST(ReadableDateTest, labelsAndPatterns)
{
    // The inputs of this table and the next carry no zone, so they can run before the zone is set
    // below. A well-formed text with an impossible day, 30 February, is returned as it came, not
    // moved on to March.
    const TextCase label[] = {
        { "2024-03-05T10:00:00", "5 Mar 2024" },
        { "2024-03-05", "5 Mar 2024" },
        { "2024-12-31 23:59", "31 Dec 2024" },
        { "not a date", "not a date" },
        { "2024-02-30T10:00:00", "2024-02-30T10:00:00" },
    };
    for (const auto& c : label)
        EXPECT_EQ(ReadableDateExtension::toReadableDateLabel(q(c.input)), q(c.expected)) << c.input;

    const TextCase monthDay[] = {
        { "2024-03-05T10:00:00", "Mar 5, 2024" },
        { "20240305T100000", "Mar 5, 2024" },
        { "2024-13-01", "2024-13-01" },
        { "", "" },
    };
    for (const auto& c : monthDay)
        EXPECT_EQ(ReadableDateExtension::toMonthDayYear(q(c.input)), q(c.expected)) << c.input;

    // The day of the user's zone (UTC+05:30 here); a text without a zone is
    // a wall time already.
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    // With +05:30, 23:30Z is 05:00 on the 6th, and 22:00-0300 is 01:00Z, so 06:30 on the 6th. The
    // row at 10:00Z falls at 15:30 and keeps its day.
    const TextCase formatted[] = {
        { "2024-03-05T10:00:00", "05 Mar 2024" },
        { "2024-03-05T23:30:00Z", "06 Mar 2024" },
        { "2024-03-05T01:00:00+05:30", "05 Mar 2024" },
        { "2024-03-05T22:00:00-0300", "06 Mar 2024" },
        { "2024-03-05T10:00:00.123456Z", "05 Mar 2024" },
        { "05-03-2024", "05-03-2024" },
        { "2024-03-05T25:00:00", "2024-03-05T25:00:00" },
    };
    for (const auto& c : formatted)
        EXPECT_EQ(DateFormattingExtension::toFormattedDate(q(c.input)), q(c.expected)) << c.input;

    EXPECT_EQ(
        DateFormatting::toReadableDateFormat(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05 Mar 2024"));
    // The zone object is still alive here, and this line needs it: 23:59 UTC on 30 November is
    // 05:29 on 1 December.
    EXPECT_EQ(DateFormatting::toReadableDateFormat(QDateTime(QDate(2024, 11, 30), QTime(23, 59), Qt::UTC)),
        QStringLiteral("01 Dec 2024"));
}

TEST(ReadableDateTest, utcTimeBeforeMidnightIsTheNextLocalDayEastOfGreenwich)
{
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    const QString text = QStringLiteral("2024-03-05T23:30:00Z");
    // Every form of the date names the same local day.
    EXPECT_EQ(DateFormattingExtension::toFormattedDate(text), QStringLiteral("06 Mar 2024"));
    EXPECT_EQ(ReadableDateExtension::toMonthDayYear(text), QStringLiteral("Mar 6, 2024"));
    EXPECT_EQ(ReadableDateExtension::toReadableDateLabel(text), QStringLiteral("6 Mar 2024"));
}

TEST(DurationFormattingTest, formatDurationTable)
{
    struct Case {
        std::optional<double> seconds;
        const char* expected;
    };
    // The form is picked from the raw seconds and rounding comes after: 59.96 is under a minute,
    // so it prints "60.0s", while 0.9996 would round to 1000 ms and moves to seconds. 2.05 is
    // stored slightly below its written value, yet must give 2.1. From a minute on, fractions are
    // cut (3599.9 gives 59m 59s), and hours run past 24, as there is no day unit.
    const Case cases[] = {
        { std::nullopt, "" },
        { 0.0, "" },
        { -3.0, "" },
        { 0.0004, "0ms" },
        { 0.0005, "1ms" }, // halves away from zero
        { 0.25, "250ms" },
        { 0.9994, "999ms" },
        { 0.9996, "1.0s" },
        { 1.0, "1s" },
        { 5.0, "5s" },
        { 5.25, "5.3s" },
        { 2.05, "2.1s" },
        { 59.96, "60.0s" },
        { 60.0, "1m 0s" },
        { 125.0, "2m 5s" },
        { 3599.9, "59m 59s" },
        { 3600.0, "1h 0m" },
        { 3725.0, "1h 2m" },
        { 90061.0, "25h 1m" },
    };
    // Prints -1 for a missing value, since dereferencing an empty optional is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(DurationFormattingExtension::formatDuration(c.seconds), q(c.expected))
            << (c.seconds ? *c.seconds : -1);
}

TEST(DurationFormattingTest, hhmmDropsTheSecondsAndHourFormatterUsesTwelveHours)
{
    struct Seconds {
        double seconds;
        const char* expected;
    };
    // Minutes are cut, not rounded: 7261.9 is 2 h and 61.9 s, so "02h:01m". Two digits are the
    // minimum for hours, which don't wrap at a day. 9.3e18 lies just above the largest signed
    // 64-bit integer, about 9.22e18.
    const Seconds hhmm[] = {
        { 3900, "01h:05m" },
        { 59.9, "00h:00m" },
        { 0, "00h:00m" },
        { 3599, "00h:59m" },
        { 7261.9, "02h:01m" },
        { 360000, "100h:00m" },
        { 86399, "23h:59m" },
        // Too large for a count of seconds: no time, as for a value that is no number.
        { 1e300, "00h:00m" },
        { -1e300, "00h:00m" },
        { 9.3e18, "00h:00m" },
    };
    for (const auto& c : hhmm)
        EXPECT_EQ(DoubleExtension::toHHMM(c.seconds), q(c.expected)) << c.seconds;

    struct Hour {
        int hour;
        const char* expected;
    };
    // Hours wrap at 24, so 25 reads as 1 AM; both 0 and 12 show as 12 and differ only in AM and
    // PM.
    const Hour hours[] = {
        { 0, "12:00 AM" },
        { 9, "9:00 AM" },
        { 11, "11:00 AM" },
        { 12, "12:00 PM" },
        { 13, "1:00 PM" },
        { 23, "11:00 PM" },
        { 24, "12:00 AM" },
        { 25, "1:00 AM" },
    };
    for (const auto& c : hours)
        EXPECT_EQ(HourFormatter::toFormattedHour(c.hour), q(c.expected)) << c.hour;
}

TEST(NumberFormattingTest, groupsInThreesWithAtMostThreeDecimals)
{
    struct Case {
        double value;
        const char* expected;
    };
    // Rounding comes before grouping, so 999.9999 gains its comma as 1,000. Trailing zeros are
    // dropped, and a negative value that rounds to zero loses its minus sign.
    const Case cases[] = {
        { 0, "0" },
        { 7, "7" },
        { 1000, "1,000" },
        { 1234567, "1,234,567" },
        { 1234.5, "1,234.5" },
        { 1.23456, "1.235" },
        { 0.0005, "0.001" },
        { -9876.54321, "-9,876.543" },
        { 999.9999, "1,000" },
        { 12.0, "12" },
        { 0.1 + 0.2, "0.3" },
        { -0.0001, "0" },
        { 1e15, "1,000,000,000,000,000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatting::toFormattedNumber(c.value), q(c.expected)) << c.value;
}

TEST(LocaleFormatTest, patternsTranslateOnceAndAlwaysReadEnglish)
{
    // A lone y becomes yyyy but yy stays two digits, and quoted parts such as 'T' pass through
    // untouched.
    const TextCase patterns[] = {
        { "h:mm a", "h:mm AP" },
        { "EEE, MMM d", "ddd, MMM d" },
        { "EEEE", "dddd" },
        { "MMMM d, y", "MMMM d, yyyy" },
        { "yyyy-MM-dd'T'HH:mm:ss'Z'", "yyyy-MM-dd'T'HH:mm:ss'Z'" },
        { "dd MMM yy", "dd MMM yy" },
    };
    for (const auto& c : patterns)
        EXPECT_EQ(locale_format::qtPattern(q(c.input)), q(c.expected)) << c.input;

    const QLocale previous;
    // German would write other day names and swap comma and point, so any use of the default
    // locale shows up in the two checks below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(locale_format::format(QDateTime(QDate(2025, 3, 4), QTime(21, 5)), u"EEE, MMM d h:mm a"),
        QStringLiteral("Tue, Mar 4 9:05 PM"));
    EXPECT_EQ(NumberFormatting::toFormattedNumber(1234.5), QStringLiteral("1,234.5"));
    // The default locale is shared by the whole process. Keep the checks above as EXPECT: a
    // failing ASSERT would return before this line and leave German set for later tests.
    QLocale::setDefault(previous);
}

TEST(LocaleFormatTest, fixedDecimalsRoundsTheWrittenValueHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // 1.005 and 9.95 are stored a little below what is written, so rounding the binary value would
    // give 1.00 and 9.9. The decimal text is what counts.
    const Case cases[] = {
        { 2.25, 1, "2.3" },
        { 2.35, 1, "2.4" },
        { -2.25, 1, "-2.3" },
        { 0.5, 0, "1" },
        { -0.5, 0, "-1" },
        { 9.95, 1, "10.0" },
        { 1.005, 2, "1.01" },
        { 0.04, 1, "0.0" },
        { -0.04, 1, "0.0" },
        { 123, 2, "123.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(locale_format::fixedDecimals(c.value, c.decimals), q(c.expected)) << c.value;
    // The result is the scaled integer: 0.0125 × 1000 = 12.5, which goes up to 13.
    EXPECT_EQ(locale_format::roundHalfAwayFromZero(0.0125, 3), 13);
    EXPECT_EQ(locale_format::groupThousands(QStringLiteral("-1234567.891")), QStringLiteral("-1,234,567.891"));
}

// A figure from outside is checked against what its field can mean before it
// is shown; past that it is "—", never 1e+308 or a thousand digits.
TEST(FigureRangeTest, moneyCountsAndPercentagesHaveTheirRanges)
{
    const double nan = std::nan("");
    // Money runs to 1e15 on both sides, the limit included. A count must be whole, not negative,
    // and may reach 1e12; a percentage lies from 0 to 100. Infinity and NaN fail all three.
    const struct {
        double value;
        bool money, count, percent;
    } cases[] = {
        { 0, true, true, true },
        { 42, true, true, true },
        { 100, true, true, true },
        { 100.5, true, false, false },
        { -3, true, false, false },
        { 1e12, true, true, false },
        { 1e13, true, false, false },
        { 1e15, true, false, false },
        { -1e15, true, false, false },
        { 1.0000001e15, false, false, false },
        { 1e308, false, false, false },
        { -1e308, false, false, false },
        { HUGE_VAL, false, false, false },
        { nan, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(figure::isMoney(c.value), c.money);
        EXPECT_EQ(figure::isCount(c.value), c.count);
        EXPECT_EQ(figure::isPercent(c.value), c.percent);
    }
    // The second argument replaces the usual upper limit, so 11 is refused against 10.
    EXPECT_FALSE(figure::isCount(11, 10));
    EXPECT_EQ(figure::orDash(true, QStringLiteral("$5")), QStringLiteral("$5"));
    EXPECT_EQ(figure::orDash(false, QStringLiteral("$1e+308")), QStringLiteral("\u2014"));
}
