// The amount and date texts of the deal tables, under pinned time zones.

#include "../support/time_zone.h"
#include "pages/deals/deal_table_format.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <ctime>
#include <string>

namespace {

// The tests compare the table texts with literal expected strings, character by character,
// including the dash for a missing value. Amounts depend on the number alone, while dates also
// depend on the process time zone, so each date row sets its own zone before it formats. Each date
// text goes through both formatters, which must agree on the day.
struct AmountCase {
    std::optional<qint64> value;
    const char* shown;
};

} // namespace

TEST(DealTableFormat, amountsGroupInTwosAfterTheFirstThreeDigits)
{
    // Counted from the right, 1234567 splits into 567, 34 and 12. The smallest qint64 has no
    // positive counterpart in its type, so negating it before grouping would overflow; its row
    // pins all nineteen digits.
    const AmountCase cases[] = {
        { std::nullopt, "—" },
        { 0, "$ 0" },
        { 7, "$ 7" },
        { 999, "$ 999" },
        { 1000, "$ 1,000" },
        { 1234, "$ 1,234" },
        { 99999, "$ 99,999" },
        { 100000, "$ 1,00,000" },
        { 1234567, "$ 12,34,567" },
        { 7654321, "$ 76,54,321" },
        { 123456789, "$ 12,34,56,789" },
        { -1234, "-$ 1,234" },
        { -5, "-$ 5" },
        { -100000, "-$ 1,00,000" },
        { std::numeric_limits<qint64>::min(), "-$ 92,23,37,20,36,85,47,75,808" },
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(deal_format::amount(c.value), QString::fromUtf8(c.shown))
            << (c.value ? std::to_string(*c.value) : std::string("none"));
}

TEST(DealTableFormat, datesShowTheLocalDayAndUnreadableTextsAsThey)
{
    struct DateCase {
        const char* zone;
        const char* text;
        const char* date;
        const char* dateTime;
    };
    // Kolkata is 5:30 ahead of UTC, so 20:00Z reads 01:30 on the next day.
    const DateCase cases[] = {
        // A bare day is that day in every zone.
        { "America/Los_Angeles", "2025-03-05", "05 Mar, 2025", "05 Mar, 2025, 00:00" },
        { "Asia/Kolkata", "2025-03-05", "05 Mar, 2025", "05 Mar, 2025, 00:00" },
        // A time in UTC is turned into the local day and time.
        { "Asia/Kolkata", "2025-03-05T14:07:00Z", "05 Mar, 2025", "05 Mar, 2025, 19:37" },
        { "Asia/Kolkata", "2025-03-05T20:00:00Z", "06 Mar, 2025", "06 Mar, 2025, 01:30" },
        { "America/New_York", "2025-03-05T03:00:00Z", "04 Mar, 2025", "04 Mar, 2025, 22:00" },
        { "UTC", "2024-12-31T23:59:59.123Z", "31 Dec, 2024", "31 Dec, 2024, 23:59" },
        { "UTC", "2025-01-09T08:05:00+02:00", "09 Jan, 2025", "09 Jan, 2025, 06:05" },
        // Blank and unreadable.
        { "UTC", "", "—", "—" },
        { "UTC", "   ", "—", "—" },
        { "UTC", "next week", "next week", "next week" },
        { "UTC", "2025-13-45", "2025-13-45", "2025-13-45" },
    };
    for (const DateCase& c : cases) {
        // The zone object lives for one pass of the loop, so a row's zone lasts through both
        // checks and does not reach the next row.
        testing_support::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(deal_format::date(QString::fromUtf8(c.text)), QString::fromUtf8(c.date)) << c.zone << " " << c.text;
        EXPECT_EQ(deal_format::dateTime(QString::fromUtf8(c.text)), QString::fromUtf8(c.dateTime))
            << c.zone << " " << c.text;
    }
}
