// "Now" and "today" come from the program's one clock (utils/app_clock.h),
// which tests move; a screen that asks the system for the date shows the
// real day under a test's moved clock, and one record read in two places
// showed two clocks when each converted zones its own way. This test reads
// every source of app/ and refuses a call for the system's date or time
// outside the clock, and a zone conversion in pages/, controller/ and the
// kit, which ask the clock to show a moment. Comments may name them.

#include "source_split.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#ifndef KESTRUM_APP_SOURCE_DIR
#error "KESTRUM_APP_SOURCE_DIR names the app/ folder to check"
#endif

namespace clock_calls {

// Offsets of the matches of `pattern` in the code of one source (not in its
// comments or strings).
QList<qsizetype> inCode(const QString& text, const QRegularExpression& pattern)
{
    QList<qsizetype> at;
    const source_split::Split s = source_split::split(text);
    for (auto it = pattern.globalMatch(s.code); it.hasNext();)
        at << it.next().capturedStart();
    return at;
}

// Offsets of the system clock's calls.
QList<qsizetype> systemClockCalls(const QString& text)
{
    static const QRegularExpression kCall(QStringLiteral(
        R"re(\b(?:QDate\s*::\s*currentDate|QDateTime\s*::\s*currentDateTime(?:Utc)?|QTime\s*::\s*currentTime)\s*\()re"));
    return inCode(text, kCall);
}

// Offsets of the zone conversions.
QList<qsizetype> zoneConversions(const QString& text)
{
    static const QRegularExpression kConversion(QStringLiteral(
        R"re((?:\.|->)\s*(?:toLocalTime|toUTC|toTimeZone|toOffsetFromUtc|toTimeSpec)\s*\(|\bQt\s*::\s*(?:UTC|LocalTime|OffsetFromUTC)\b|\bQTimeZone\s*::\s*(?:utc|UTC|systemTimeZone(?:Id)?)\b)re"));
    return inCode(text, kConversion);
}

// "app/<file>:<line>: <text>" of each offset.
QStringList described(const QDir& app, const QString& path, const QString& text, const QList<qsizetype>& offsets)
{
    QStringList out;
    for (const qsizetype at : offsets) {
        const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
        const qsizetype end = text.indexOf(u'\n', at);
        out << QStringLiteral("app/%1:%2: %3")
                   .arg(app.relativeFilePath(path))
                   .arg(text.left(at).count(u'\n') + 1)
                   .arg(text.mid(start, end < 0 ? -1 : end - start).trimmed());
    }
    return out;
}

} // namespace clock_calls

TEST(ClockCalls, theSystemsClockAndZoneConversionsAreToldApartFromOtherCode)
{
    const struct {
        const char* source;
        int clockCalls;
        int conversions;
    } cases[] = {
        { "const QDate today = QDate::currentDate();", 1, 0 },
        { "auto now = QDateTime::currentDateTimeUtc();", 1, 0 },
        { "label->setText(QTime::currentTime().toString());", 1, 0 },
        { "const QDate today = app_clock::today();", 0, 0 },
        { "// QDate::currentDate() would give the real day", 0, 0 },
        { "auto s = QStringLiteral(\"QDate::currentDate()\");", 0, 0 },
        { "const QDateTime local = at.toLocalTime();", 0, 1 },
        { "return parsed->toUTC().date();", 0, 1 },
        { "QDateTime(date, time, Qt::UTC)", 0, 1 },
        { "at.toTimeZone(QTimeZone::utc())", 0, 2 },
        { "if (at.timeSpec() == Qt::LocalTime)", 0, 1 },
        { "const QByteArray id = QTimeZone::systemTimeZoneId();", 0, 1 },
        { "const QDateTime shown = app_clock::local(at);", 0, 0 },
        { "QString toUtcIso(const QDateTime& at);", 0, 0 },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.source);
        EXPECT_EQ(clock_calls::systemClockCalls(text).size(), c.clockCalls) << c.source;
        EXPECT_EQ(clock_calls::zoneConversions(text).size(), c.conversions) << c.source;
    }
}

TEST(ClockCalls, onlyTheClockAsksTheSystemForTheTimeAndOnlyBelowThePagesAreZonesConverted)
{
    const QDir app(QDir::cleanPath(QStringLiteral(KESTRUM_APP_SOURCE_DIR)));
    const QStringList convertingNone { QStringLiteral("pages/"), QStringLiteral("controller/"),
        QStringLiteral("common_widgets/") };
    QStringList clockCalls;
    QStringList conversions;
    int files = 0;
    QDirIterator it(
        app.path(), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = app.relativeFilePath(path);
        if (rel.startsWith(QLatin1String("utils/app_clock.")))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        clockCalls << clock_calls::described(app, path, text, clock_calls::systemClockCalls(text));
        if (std::any_of(
                convertingNone.begin(), convertingNone.end(), [&](const QString& p) { return rel.startsWith(p); }))
            conversions << clock_calls::described(app, path, text, clock_calls::zoneConversions(text));
    }
    ASSERT_GT(files, 100) << "app/ was not found at " << app.path().toStdString();
    EXPECT_TRUE(clockCalls.isEmpty()) << clockCalls.size()
                                      << " calls for the system's date or time (ask app_clock::now(), nowUtc() or "
                                         "today(), which tests can move):\n"
                                      << clockCalls.join(u'\n').toStdString();
    EXPECT_TRUE(conversions.isEmpty()) << conversions.size()
                                       << " zone conversions in pages, controllers or the kit (show a moment with "
                                          "app_clock::local(…), send one with app_clock::isoUtc(…)):\n"
                                       << conversions.join(u'\n').toStdString();
}
