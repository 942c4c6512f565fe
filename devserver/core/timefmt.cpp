/*
 * Keeps one process-wide clock and turns its microsecond instants into local days, local times and
 * ISO text. The clock is the system's plus an atomic offset, so threads may read it while another
 * sets it. Local days travel as plain day numbers from 1970-01-01, which localToday() gives and
 * localTimeOn() and weekdayOf() take.
 */
#include "core/timefmt.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace devserver {

namespace {

std::atomic<std::int64_t> clockOffset { 0 };

std::int64_t systemMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::int64_t nowMicros()
{
    return systemMicros() + clockOffset.load();
}

void startClockAt(std::int64_t micros)
{
    // Measured against the system's clock, not nowMicros(), so a second call replaces the first
    // offset instead of adding to it.
    clockOffset.store(micros - systemMicros());
}

void useSystemClock()
{
    clockOffset.store(0);
}

int localToday()
{
    const std::time_t now = std::time_t(nowMicros() / 1000000);
    std::tm local {};
    localtime_r(&now, &local);
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return int(date.toJulianDay() - QDate(1970, 1, 1).toJulianDay());
}

std::int64_t localTimeOn(int days, int hour, int minute)
{
    const QDate date = QDate(1970, 1, 1).addDays(days);
    std::tm local {};
    local.tm_year = date.year() - 1900;
    local.tm_mon = date.month() - 1;
    local.tm_mday = date.day();
    local.tm_hour = hour;
    local.tm_min = minute;
    // Lets mktime decide whether summer time applies on that date; 0 would shift summer times by
    // an hour.
    local.tm_isdst = -1;
    return std::int64_t(std::mktime(&local)) * 1000000;
}

int weekdayOf(int days)
{
    return QDate(1970, 1, 1).addDays(days).dayOfWeek();
}

double nowSeconds()
{
    return static_cast<double>(nowMicros()) / 1e6;
}

std::string isoTime(std::int64_t micros)
{
    std::int64_t seconds = micros / 1000000;
    std::int64_t fraction = micros % 1000000;
    // Division truncates toward zero, so instants before 1970 borrow a second: -1500000 gives -1
    // and -500000, then -2 and 500000, written 23:59:58.500000.
    if (fraction < 0) {
        fraction += 1000000;
        --seconds;
    }
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    std::string out = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    if (fraction != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(fraction));
        out += buf;
    }
    out += 'Z';
    return out;
}

std::optional<std::int64_t> parseIsoTime(std::string_view text)
{
    // Accepts what isoTime() writes (any fraction length) plus explicit offsets.
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    std::int64_t fraction = 0;
    QString whole = s;
    if (dot > 0) {
        qsizetype end = dot + 1;
        while (end < s.size() && s.at(end).isDigit())
            ++end;
        // Digits past the sixth are cut, not rounded, and short fractions padded: ".25" becomes
        // 250000.
        QString digits = s.mid(dot + 1, end - dot - 1).left(6);
        while (digits.size() < 6)
            digits += QLatin1Char('0');
        fraction = digits.toLongLong();
        // Rejoins the zone behind the digits, so "10:15:30.25+02:00" is read as "10:15:30+02:00".
        whole = s.left(dot) + s.mid(end);
    }
    // Without a zone Qt would read local time; the main API always sends one.
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    const QDateTime t = QDateTime::fromString(whole, Qt::ISODate);
    if (!t.isValid() || !zone.match(whole).hasMatch())
        return std::nullopt;
    // The fraction counts forward even before 1970, matching isoTime(): -2 seconds and 500000 give
    // -1500000.
    return t.toSecsSinceEpoch() * 1000000 + fraction;
}

} // namespace devserver
