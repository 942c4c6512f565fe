// The ISO-8601 reader is read by hand for speed; it must read every text as
// the pattern it stands for does: the same moments, the same refusals.

#include "utils/locale_format.h"

#include "../support/time_zone.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The pattern the reader follows, read the plain way.
std::optional<QDateTime> byPattern(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int msec = 0;
    if (m.hasCaptured(7))
        msec = QString(m.captured(7) + QStringLiteral("000")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    if (!time.isValid())
        return std::nullopt;
    if (!m.hasCaptured(8))
        return QDateTime(date, time);
    QDateTime utc(date, time, Qt::UTC);
    if (m.hasCaptured(9)) {
        const int minutes = m.captured(11).toInt();
        if (minutes > 59)
            return std::nullopt;
        const int offset = (m.captured(10).toInt() * 60 + minutes) * 60;
        utc = utc.addSecs(m.captured(9) == u'-' ? offset : -offset);
    }
    return utc;
}

void expectSameAsPattern(const QString& text)
{
    const std::optional<QDateTime> ours = locale_format::parseIso8601(text);
    const std::optional<QDateTime> pattern = byPattern(text);
    ASSERT_EQ(ours.has_value(), pattern.has_value()) << text.toStdString();
    if (ours) {
        EXPECT_EQ(*ours, *pattern) << text.toStdString();
        EXPECT_EQ(ours->timeSpec(), pattern->timeSpec()) << text.toStdString();
    }
}

} // namespace

TEST(IsoDates, readsEveryWrittenFormAsThePatternDoes)
{
    const char* const texts[] = {
        "2024-03-05",
        "20240305",
        "2024-0305",
        "202403-05",
        "2024030510",
        "+2024-03-05",
        "-0044-03-15",
        "+012024-03-05",
        "2024-03-05T10",
        "2024-03-05T10:30",
        "2024-03-05T1030",
        "2024-03-05T10:30:45",
        "2024-03-05T103045",
        "2024-03-05T10:30:45.1",
        "2024-03-05T10:30:45,123456",
        "2024-03-05T10:30:45.999Z",
        "2024-03-05 10:30:45 Z",
        "2024-03-05T10:30:45z",
        "2024-03-05T10:30:45+05:30",
        "2024-03-05T10:30:45+0530",
        "2024-03-05T10:30:45 -08",
        "2024-03-05T10:30:45-08:60",
        "2024-03-05T10:30:45+99:00",
        "2024-03-05T10Z",
        "2024-03-05T10:30+01",
        "2024-03-05\n",
        "2024-03-05T10:30:45Z\n",
        "2024-03-05\n\n",
        "2024-02-30",
        "2024-13-01",
        "2024-03-05T24:00",
        "2024-03-05T10:60",
        "2024-03-05T10:30:61",
        "2024-03-05T",
        "2024-03-05T1",
        "2024-03-05T10:3",
        "2024-03-05T10:30:4",
        "2024-03-05T10:30:45.",
        "2024-03-05T10:30:45 ",
        "2024-03-05T10:30:45+5",
        "2024-03-05T10:30:45+05:3",
        "2024-03-05t10:30",
        " 2024-03-05",
        "2024-03-05 ",
        "24-03-05",
        "2024-3-5",
        "",
        "not a date",
        "2024-03-05T10:30:45\u0661",
        "\u0662\u0660\u0662\u0664-03-05",
        "2024-03-05T\u0661\u0660:30",
        "\uFF12\uFF10\uFF12\uFF14-03-05",
        "\U0001D7D0\U0001D7CE\U0001D7D0\U0001D7D2-03-05",
        "x2024-03-05",
        "\u00e92024-03-05",
        "T10:30",
        "Z",
    };
    for (const char* text : texts)
        expectSameAsPattern(QString::fromUtf8(text));
    // Texts of megabytes: one that is no date, one that starts as a date,
    // and a date whose fraction runs on (the pattern takes any length).
    const QString words = QStringLiteral("outreach ").repeated(240000);
    expectSameAsPattern(words);
    expectSameAsPattern(QStringLiteral("2024-03-05 ") + words);
    expectSameAsPattern(QStringLiteral("2024-03-05T10:30:45.") + QString(2 * 1024 * 1024, u'7'));
}

// Texts made of the characters the pattern cares about, in any order.
TEST(IsoDates, readsMadeUpTextsAsThePatternDoes)
{
    const QString alphabet = QStringLiteral("0123456789-+:.,TZz \n");
    QRandomGenerator random(20241217);
    for (int round = 0; round < 20000; ++round) {
        // Mostly a real date with a tail of changes, so that many get far.
        QString text = QStringLiteral("2024-03-05T10:30:45.123+05:30").left(int(random.bounded(30)));
        const int changes = int(random.bounded(4));
        for (int k = 0; k < changes; ++k) {
            const QChar c = alphabet.at(int(random.bounded(alphabet.size())));
            const int at = text.isEmpty() ? 0 : int(random.bounded(text.size() + 1));
            switch (random.bounded(3)) {
            case 0:
                text.insert(at, c);
                break;
            case 1:
                if (at < text.size())
                    text[at] = c;
                break;
            default:
                if (at < text.size())
                    text.remove(at, 1);
            }
        }
        expectSameAsPattern(text);
        if (HasFatalFailure())
            return;
    }
}

// Read in the system's zone, a time without one names the same wall time and
// moment as the local time does, in whichever zone TZ names as it is read; a
// wall time the zone skips reads as the local time does; a zoned text is
// unchanged.
TEST(IsoDates, aZonelessTimeInTheSystemZoneIsTheLocalTimeOfTheZoneNamedThen)
{
    struct Case {
        const char* zone;
        const char* text;
    };
    const Case cases[] = {
        { "Asia/Kolkata", "2026-03-01T10:00:00" },
        { "America/New_York", "2026-03-01T10:00:00" },
        { "America/New_York", "2026-07-01 23:59:59.250" },
        { "America/New_York", "2026-03-08T02:30:00" }, // skipped by the change to summer time
        { "America/New_York", "2026-11-01T01:30:00" }, // the hour that comes twice
        { "Europe/Berlin", "2026-03-05" },
        { "Europe/Berlin", "2026-03-05T10:00:00Z" },
        { "Europe/Berlin", "2026-03-05T10:00:00+05:30" },
        { "UTC", "2026-03-05T10:00:00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        const testing_support::ScopedTimeZone zone(c.zone);
        const QString text = QString::fromLatin1(c.text);
        const std::optional<QDateTime> local = locale_format::parseIso8601(text);
        const std::optional<QDateTime> inZone = locale_format::parseIso8601InSystemZone(text);
        ASSERT_TRUE(local && inZone);
        EXPECT_EQ(inZone->date(), local->date());
        EXPECT_EQ(inZone->time(), local->time());
        EXPECT_EQ(inZone->toMSecsSinceEpoch(), local->toMSecsSinceEpoch());
        EXPECT_EQ(inZone->offsetFromUtc(), local->offsetFromUtc());
    }
    EXPECT_FALSE(locale_format::parseIso8601InSystemZone(QStringLiteral("2026-02-30")));
}

// A short form of a day writes the year where it would stand whenever the
// day is not in the current year of the program's clock: on 1 January a
// day of last year reads with its year, one of this year without.
TEST(ShortDates, aDayOutsideTheCurrentYearCarriesItsYear)
{
    struct Form {
        const char* pattern;
        const char* withYear;
        const char* lastYear; // 14 December 2026, 14:13
        const char* thisYear; // 1 January 2027, 08:05
    };
    const Form forms[] = {
        { "MMM d, HH:mm", "MMM d, yyyy, HH:mm", "Dec 14, 2026, 14:13", "Jan 1, 08:05" },
        { "d MMM, HH:mm", "d MMM yyyy, HH:mm", "14 Dec 2026, 14:13", "1 Jan, 08:05" },
        { "MMM dd", "MMM dd, yyyy", "Dec 14, 2026", "Jan 01" },
        { "d MMM", "d MMM yyyy", "14 Dec 2026", "1 Jan" },
        { "HH:mm · dd MMM", "HH:mm · dd MMM yyyy", "14:13 · 14 Dec 2026", "08:05 · 01 Jan" },
        { "EEE, MMM d", "EEE, MMM d, yyyy", "Mon, Dec 14, 2026", "Fri, Jan 1" },
        { "MMM d, h:mm a", "MMM d, yyyy, h:mm a", "Dec 14, 2026, 2:13 PM", "Jan 1, 8:05 AM" },
        { "MM-dd", "yyyy-MM-dd", "2026-12-14", "01-01" },
        { "HH:mm", "HH:mm", "14:13", "08:05" },
    };
    const testing_support::ScopedNow newYear(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    const QDateTime last(QDate(2026, 12, 14), QTime(14, 13));
    const QDateTime now(QDate(2027, 1, 1), QTime(8, 5));
    for (const Form& f : forms) {
        const QString pattern = QString::fromUtf8(f.pattern);
        SCOPED_TRACE(f.pattern);
        EXPECT_EQ(locale_format::withYear(pattern), QString::fromUtf8(f.withYear));
        EXPECT_EQ(locale_format::formatShort(last, pattern), QString::fromUtf8(f.lastYear));
        EXPECT_EQ(locale_format::formatShort(now, pattern), QString::fromUtf8(f.thisYear));
    }
    // A day of a year ahead, and a day alone.
    EXPECT_EQ(locale_format::formatShort(QDate(2028, 2, 3), u"MMM d"), QStringLiteral("Feb 3, 2028"));
    EXPECT_EQ(locale_format::formatShort(QDate(2027, 2, 3), u"MMM d"), QStringLiteral("Feb 3"));
}
