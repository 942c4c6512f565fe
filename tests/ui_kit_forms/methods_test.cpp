/*
 * Checks the functions that turn stored or API values into text and colours for the screen, turn a
 * typed date into an API timestamp, and validate URLs. Many tests walk a table of inputs and
 * expected outputs and stream the input into the failure message, so a failing row names itself.
 * Results that depend on the user's zone are computed while a ScopedTimeZone object is alive,
 * which keeps them the same on a machine in another zone. The URL validators can depend on loaded
 * environment text, so their fixture resets the app state around each test.
 */
#include "utils/design_tokens.h"
#include "utils/env.h"
#include "utils/methods.h"

#include "../support/test_support.h"
#include "../support/time_zone.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One row for functions that map a string to a string. Both texts are read with fromLatin1, so a
// row with characters beyond Latin-1 would need another conversion.
struct MethodCase {
    const char* input;
    const char* expected;
};

} // namespace

// A text with an offset or Z is a moment and is moved to the user's zone: 23:59Z on 31 December
// plus 5:30 is 05:29 on 1 January, so even the year changes. A text without one is a wall time and
// keeps its digits, and a bare date reads as 00:00. Text that can't be read comes back unchanged,
// including "04-03-2025", which is formatDate's own output layout, so formatting a second time
// does no harm.
TEST(DisplayDatesTest, showsAMomentInTheUsersZoneAndAWallTimeAsItIs)
{
    const struct {
        const char* input;
        const char* date;
        const char* readable;
        const char* ddMmm;
    } cases[] = {
        { "2025-03-04T09:05:00", "04-03-2025", "Mar 04, 2025, 09:05", "04 Mar 2025" },
        { "2025-03-04", "04-03-2025", "Mar 04, 2025, 00:00", "04 Mar 2025" },
        { "2025-12-31T23:59:00Z", "01-01-2026", "Jan 01, 2026, 05:29", "01 Jan 2026" }, // UTC+05:30's next day
        { "2025-03-04T01:00:00+05:30", "04-03-2025", "Mar 04, 2025, 01:00", "04 Mar 2025" }, // written in the zone
        { "2025-03-04 18:30:00", "04-03-2025", "Mar 04, 2025, 18:30", "04 Mar 2025" },
        { "not a date", "not a date", "not a date", "not a date" },
        { "", "", "", "" },
        { "04-03-2025", "04-03-2025", "04-03-2025", "04-03-2025" },
    };
    // Must outlive the loop, because the zone matters at the moment the functions are called.
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    for (const auto& c : cases) {
        const QString in = QString::fromLatin1(c.input);
        EXPECT_EQ(formatDate(in), QString::fromLatin1(c.date)) << c.input;
        EXPECT_EQ(formatDateTimeReadable(in), QString::fromLatin1(c.readable)) << c.input;
        EXPECT_EQ(formatDateDdMmmYyyy(in), QString::fromLatin1(c.ddMmm)) << c.input;
    }
}

// The picked day is taken as local midnight and then written in UTC. In UTC+05:30, 5 March 00:00
// is 4 March 18:30Z, so the date in the result can be a day earlier than the one picked. The two
// blocks end one zone's scope before the next begins.
TEST(ToApiDateUtcZTest, sendsLocalMidnightAsUtc)
{
    {
        testing_support::ScopedTimeZone zone("Asia/Kolkata");
        EXPECT_EQ(toApiDateUtcZ(QStringLiteral("05-03-2025")), QStringLiteral("2025-03-04T18:30:00Z"));
    }
    {
        testing_support::ScopedTimeZone zone("UTC");
        EXPECT_EQ(toApiDateUtcZ(QStringLiteral("05-03-2025")), QStringLiteral("2025-03-05T00:00:00Z"));
        // Blanks around the date are dropped before it is read.
        EXPECT_EQ(toApiDateUtcZ(QStringLiteral("  05-03-2025  ")), QStringLiteral("2025-03-05T00:00:00Z"));
    }
}

// There is no error value: a caller gets its own text back, trimmed. The date must be dd-MM-yyyy
// with hyphens and must exist in the calendar, so 31 February is returned as typed and does not
// roll over into March.
TEST(ToApiDateUtcZTest, returnsWhatItCannotReadTrimmed)
{
    const MethodCase cases[] = {
        { "31-02-2025", "31-02-2025" }, // no such day
        { "2025-03-05", "2025-03-05" }, // wrong order
        { "", "" },
        { "  tomorrow ", "tomorrow" },
        { "05/03/2025", "05/03/2025" },
    };
    for (const MethodCase& c : cases)
        EXPECT_EQ(toApiDateUtcZ(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected)) << c.input;
}

// The current day is an argument, so the result doesn't depend on the clock. Calendar days count
// here, not elapsed time: 23:59 on the 9th is two minutes before 00:01 on the 10th, yet the labels
// differ.
TEST(ChatDateLabelTest, labelsCalendarDays)
{
    const testing_support::ScopedTimeZone zone("UTC");
    const QDate today(2025, 3, 10);
    const QTimeZone utc = QTimeZone::utc();
    EXPECT_EQ(chatDateLabel(QDateTime(today, QTime(0, 1), utc), today), QStringLiteral("Today"));
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2025, 3, 9), QTime(23, 59), utc), today), QStringLiteral("Yesterday"));
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2025, 3, 4), QTime(12, 0), utc), today), QStringLiteral("Mar 4, 2025"));
}

// The moment is converted to the local zone before its date is compared with today. 20:00 UTC
// becomes 01:30 on the 10th, while 18:00 UTC becomes 23:30 on the 9th, so two moments with the
// same UTC date get different labels.
TEST(ChatDateLabelTest, aMomentIsLabelledByTheUsersDay)
{
    // 20:00 UTC on the 9th is already the 10th in UTC+05:30.
    const testing_support::ScopedTimeZone zone("Asia/Kolkata");
    const QDate today(2025, 3, 10);
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2025, 3, 9), QTime(20, 0), QTimeZone::utc()), today), u"Today");
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2025, 3, 9), QTime(18, 0), QTimeZone::utc()), today), u"Yesterday");
}

// Midnight to midnight across the short day is 23 hours, and 23 / 24 in whole numbers is 0. A
// label worked out from elapsed hours would therefore call the 9th "Today" and the 8th
// "Yesterday"; both expectations here hold only if dates are subtracted.
TEST(ChatDateLabelTest, theDayAfterADaylightSavingChangeStillCallsThePreviousDayYesterday)
{
    // New York moved its clocks forward on 9 March 2025: that day had 23 hours.
    const testing_support::ScopedTimeZone zone("America/New_York");
    const QTimeZone ny("America/New_York");
    const QDate today(2025, 3, 10);
    const QDateTime earlyOnTheShortDay(QDate(2025, 3, 9), QTime(0, 30), ny);
    EXPECT_EQ(chatDateLabel(earlyOnTheShortDay, today), QStringLiteral("Yesterday"));
    EXPECT_EQ(chatDateLabel(QDateTime(QDate(2025, 3, 8), QTime(23, 30), ny), today), QStringLiteral("Mar 8, 2025"));
}

// Underscores and spaces are interchangeable in the status names. Absent, empty and unknown
// statuses share one fallback colour, so a new status doesn't fail but shows in that colour until
// it is mapped. Values are compared as 0xAARRGGBB, alpha included.
TEST(StatusTest, colourFollowsTheTrimmedLowerCaseStatus)
{
    const std::pair<std::optional<QString>, QRgb> cases[] = {
        { std::nullopt, 0xFF677489 },
        { QStringLiteral(""), 0xFF677489 },
        { QStringLiteral("not_started"), 0xFFE65100 },
        { QStringLiteral("Not Started"), 0xFFE65100 },
        { QStringLiteral("PENDING"), 0xFFE65100 },
        { QStringLiteral("in_progress"), 0xFF1E9BE1 },
        { QStringLiteral("in progress"), 0xFF1E9BE1 },
        { QStringLiteral("active"), 0xFF1E9BE1 },
        { QStringLiteral("  DONE  "), 0xFF009056 },
        { QStringLiteral("completed"), 0xFF009056 },
        { QStringLiteral("failed"), 0xFFDB0000 },
        { QStringLiteral("Rejected"), 0xFFDB0000 },
        { QStringLiteral("archived"), 0xFF677489 },
    };
    for (const auto& [status, argb] : cases)
        EXPECT_EQ(getStatusColor(status).rgba(), argb) << status.value_or(QStringLiteral("<absent>")).toStdString();
}

// The text is trimmed first, then underscores become spaces, and each piece between single spaces
// is capitalised. That order shows in "__x": its underscores aren't blanks when the trim runs, so
// they survive as two leading spaces. A blank text counts as absent and gives "N/A".
TEST(StatusTest, formatStatusWritesEachSpaceSeparatedPieceCapitalised)
{
    const std::pair<std::optional<QString>, const char*> cases[] = {
        { std::nullopt, "N/A" },
        { QStringLiteral("   "), "N/A" },
        { QStringLiteral("IN_PROGRESS"), "In Progress" },
        { QStringLiteral("in  progress"), "In  Progress" }, // two spaces stay
        { QStringLiteral("not_started"), "Not Started" },
        { QStringLiteral(" done "), "Done" },
        { QStringLiteral("__x"), "  X" },
    };
    for (const auto& [status, label] : cases)
        EXPECT_EQ(formatStatus(status), QString::fromLatin1(label));
}

// QVariant::toBool() would turn both the text "true" and the number 1 into true, so the type of
// the value has to be checked as well as its content.
TEST(StatusTest, onlyTheBooleanTrueIsActive)
{
    const std::pair<QVariant, bool> cases[] = {
        { QVariant(true), true },
        { QVariant(false), false },
        { QVariant(), false },
        { QVariant(QStringLiteral("true")), false },
        { QVariant(1), false },
    };
    for (const auto& [value, active] : cases) {
        const ActiveStatus s = getActiveStatus(value);
        EXPECT_EQ(s.text, active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        EXPECT_EQ(s.color.rgba(), active ? 0xFF009056u : 0xFFDB0000u);
    }
}

// Matching ignores case, outer blanks and the difference between underscore and space. An empty
// stage counts as newly captured, unlike an empty status, which is "N/A". A stage without a
// mapping, such as "proposal_sent", is written out word by word.
TEST(LeadStageTest, mapsKnownStagesAndWritesOthersLikeStatuses)
{
    const MethodCase cases[] = {
        { "  Lead_Captured  ", "New" },
        { "", "New" },
        { "created", "New" },
        { "contacted", "Outreach Started" },
        { "OUTREACH", "Outreach Started" },
        { "Responded / Interested", "Responded / Interested" },
        { "responded/interested", "Responded / Interested" },
        { "interested", "Responded / Interested" },
        { "qualified", "Qualified" },
        { "not interested", "Disqualified" },
        { "lost", "Disqualified" },
        { "follow up", "Follow Up" },
        { "proposal_sent", "Proposal Sent" },
    };
    for (const MethodCase& c : cases)
        EXPECT_EQ(formatLeadStage(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected)) << c.input;
}

// Runs of whitespace, tabs included, shrink to one space, whereas formatStatus keeps double
// spaces. Letters after a hyphen or apostrophe start a new capital, and the rest of each part is
// lowered: "o'NEIL" becomes "O'Neil".
TEST(StringCasingTest, capitalisesWordsAndTheirHyphenAndApostropheParts)
{
    const MethodCase cases[] = {
        { "  mary-jane o'NEIL  ", "Mary-Jane O'Neil" },
        { "", "" },
        { "JOHN   smith", "John Smith" },
        { "ana\tbelle", "Ana Belle" },
        { "   ", "" },
    };
    for (const MethodCase& c : cases)
        EXPECT_EQ(StringCasing(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected)) << c.input;
}

// Trimming serves only to decide whether the text is blank; the text returned keeps its outer
// spaces.
TEST(DisplayValueTest, blankIsNotAvailableAndTextIsKeptUntrimmed)
{
    EXPECT_EQ(getDisplayValue(std::nullopt), QStringLiteral("Not Available"));
    EXPECT_EQ(getDisplayValue(QStringLiteral("  ")), QStringLiteral("Not Available"));
    EXPECT_EQ(getDisplayValue(QStringLiteral(" Acme ")), QStringLiteral(" Acme "));
}

// State is reset on both sides of a test because one of them loads a LinkedIn domain of its own,
// which must not reach the next test.
class UrlValidatorTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetAppState(); }
    void TearDown() override { testing_support::resetAppState(); }
};

TEST_F(UrlValidatorTest, validateUrlWantsASchemeAndAHost)
{
    const std::pair<std::optional<QString>, bool> cases[] = {
        { std::nullopt, true },
        { QStringLiteral(""), true },
        { QStringLiteral("   "), true },
        { QStringLiteral("https://www.example.com"), true },
        { QStringLiteral("  http://example.com/path  "), true },
        { QStringLiteral("www.example.com"), false },
        { QStringLiteral("mailto:someone@example.com"), false },
        { QStringLiteral("https://"), false },
    };
    for (const auto& [value, valid] : cases) {
        const auto error = validateUrl(value);
        EXPECT_EQ(!error.has_value(), valid) << value.value_or(QStringLiteral("<absent>")).toStdString();
        if (error) {
            EXPECT_TRUE(error->startsWith(QStringLiteral("Enter a valid URL (")));
        }
    }
}

// Two different messages are possible: a text without a scheme isn't a URL at all, while a proper
// URL on another host gets the LinkedIn message.
TEST_F(UrlValidatorTest, validateLinkedinUrlWantsTheLinkedinDomain)
{
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(validateLinkedinUrl(std::nullopt), std::nullopt);
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("https://www.linkedin.com/in/someone")), std::nullopt);
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("https://www.example.com/in/someone")),
        QStringLiteral("Enter a valid LinkedIn URL"));
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("linkedin.com/in/someone")), QStringLiteral("Enter a valid URL"));
    // The domain is looked up when the validator runs, so a value loaded after earlier calls takes
    // effect at once.
    env::loadText(QStringLiteral("LINKEDIN_WEB_DOMAIN=linkedin.test"));
    EXPECT_EQ(validateLinkedinUrl(QStringLiteral("https://www.linkedin.test/in/someone")), std::nullopt);
}

TEST(HostTest, alwaysADesktopHost)
{
    EXPECT_TRUE(isDesktopHost());
}
