/*
 * Reads the system's clock, shifted by setNow's amount when one is set, and converts moments
 * between UTC, the user's zone and the zone of another time. now, today and daysAgo follow the
 * same shift as nowUtc, so a moved clock moves them together. A time of Qt::LocalTime counts as a
 * wall time and passes through local and asRecorded unconverted.
 */
#include "utils/app_clock.h"

#include <QTimeZone>

#include <atomic>

namespace {

// How far a test moved the clock, in milliseconds; 0 is the system's clock.
// Read from the reading pool's threads too.
std::atomic<qint64> g_shiftMs { 0 };
std::atomic<bool> g_moved { false };

} // namespace

namespace app_clock {

QDateTime nowUtc()
{
    QDateTime at = QDateTime::currentDateTimeUtc();
    if (g_moved.load(std::memory_order_relaxed))
        at = at.addMSecs(g_shiftMs.load(std::memory_order_relaxed));
    return at;
}

QDateTime now()
{
    if (!g_moved.load(std::memory_order_relaxed))
        return QDateTime::currentDateTime();
    return nowUtc().toLocalTime();
}

QDate today()
{
    return now().date();
}

QDateTime local(const QDateTime& at)
{
    if (!at.isValid() || at.timeSpec() == Qt::LocalTime)
        return at;
    return at.toLocalTime();
}

std::optional<QDateTime> local(const std::optional<QDateTime>& at)
{
    if (!at)
        return std::nullopt;
    return local(*at);
}

LocalBatch::LocalBatch()
{
    // The zone Qt names the system's must be the one the C library converts
    // by (a TZ of a rule Qt reads otherwise, a zone it cannot find): checked
    // at this moment, else each moment goes through `local`.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime probe = nowUtc();
    // For a zone at +05:30, for example, both sides must say 19800 seconds. Offsets that differ
    // leave m_zone invalid, which sends each moment through app_clock::local.
    if (zone.isValid() && probe.toTimeZone(zone).offsetFromUtc() == probe.toLocalTime().offsetFromUtc())
        m_zone = zone;
}

QDateTime LocalBatch::local(const QDateTime& at) const
{
    if (!m_zone.isValid() || !at.isValid() || at.timeSpec() == Qt::LocalTime)
        return app_clock::local(at);
    return at.toTimeZone(m_zone);
}

QDate localDate(const QDateTime& at)
{
    return local(at).date();
}

// Counts dates, not hours: a moment at 23:50 read at 00:10 is already 1.
qint64 daysAgo(const QDateTime& at)
{
    return localDate(at).daysTo(today());
}

QString isoUtc(const QDateTime& at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QDateTime asRecorded(const QDateTime& at)
{
    return at.timeSpec() == Qt::LocalTime ? at : at.toUTC();
}

// Milliseconds are cut, not rounded: 59.999 seconds are written as 59.
QString isoUtcSeconds(const QDateTime& at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

QDateTime inZone(const QDateTime& at, const QTimeZone& zone)
{
    return zone.isValid() ? at.toTimeZone(zone) : local(at);
}

QByteArray zoneId()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id))
        return QByteArrayLiteral("UTC");
    return id;
}

bool isWallTime(const QDateTime& at)
{
    return at.timeSpec() == Qt::LocalTime;
}

// Keeps the moment and changes the zone it is told in, whereas wallTimeLike keeps the day and time
// and so fixes a new moment: 09:00 like a time at +05:30 is 03:30 UTC.
QDateTime inZoneOf(const QDateTime& at, const QDateTime& like)
{
    switch (like.timeSpec()) {
    case Qt::LocalTime:
        return local(at);
    case Qt::UTC:
        return at.toUTC();
    case Qt::OffsetFromUTC:
        return at.toOffsetFromUtc(like.offsetFromUtc());
    case Qt::TimeZone:
        return at.toTimeZone(like.timeZone());
    }
    return at;
}

QDateTime wallTimeLike(const QDateTime& like, QDate day, QTime time)
{
    switch (like.timeSpec()) {
    case Qt::LocalTime:
        return QDateTime(day, time);
    case Qt::UTC:
        return QDateTime(day, time, Qt::UTC);
    case Qt::OffsetFromUTC:
        return QDateTime(day, time, Qt::OffsetFromUTC, like.offsetFromUtc());
    case Qt::TimeZone:
        return QDateTime(day, time, like.timeZone());
    }
    return QDateTime(day, time);
}

void setNow(const QDateTime& at)
{
    if (!at.isValid()) {
        g_moved.store(false);
        g_shiftMs.store(0);
        return;
    }
    // Only the distance from the real clock is kept, so time goes on: an at one hour ahead gives
    // 3600000, which nowUtc adds to each later reading.
    g_shiftMs.store(QDateTime::currentDateTimeUtc().msecsTo(at));
    g_moved.store(true);
}

} // namespace app_clock
