#pragma once

// The program's one clock and the one place a server time becomes what the
// user reads. "Now" and "today" come from here, never from QDate or QDateTime
// directly, so a test can move the clock; every time on screen is shown in
// the user's zone (the system's, TZ where it is set), and every day
// ("Today", "Yesterday", a group's header, "3d") is a day of that zone.
// Pages and controllers convert no zone themselves: they ask here.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace app_clock {

// The current moment, in UTC.
QDateTime nowUtc();
// The current moment, as the user's local time.
QDateTime now();
// The user's calendar day.
QDate today();

// A moment as the user reads it: the same moment as local time. A time that
// came without a zone is a wall time already and is returned as it is.
QDateTime local(const QDateTime& at);
std::optional<QDateTime> local(const std::optional<QDateTime>& at);
// `local` for the many moments of one batch (a table's dates): the user's
// zone is found once for all of them. Each `local` call asks the system
// whether its zone changed (without TZ set, a look at /etc/localtime each
// time); a batch is converted in the zone it started in. The same times of
// day and days as `local`, in the zone's own terms (Qt::TimeZone).
class LocalBatch {
public:
    LocalBatch();
    QDateTime local(const QDateTime& at) const;

private:
    QTimeZone m_zone; // invalid: each moment through app_clock::local
};
// The user's calendar day of a moment.
QDate localDate(const QDateTime& at);
// Calendar days from the moment's local day to today: 0 today, 1 yesterday,
// negative for days to come.
qint64 daysAgo(const QDateTime& at);

// A moment as the server takes it in records: UTC, milliseconds and "Z"
// ("2025-03-04T09:05:00.000Z"). A wall time is taken in the user's zone.
QString isoUtc(const QDateTime& at);
// A record's time as kept: a moment in UTC, a wall time (no zone was sent) as
// it is, so that it is written back as it came.
QDateTime asRecorded(const QDateTime& at);
// The same without milliseconds ("2025-03-04T09:05:00Z").
QString isoUtcSeconds(const QDateTime& at);
// A moment in `zone`'s wall time (a meeting's or a campaign's zone; the
// user's when `zone` is invalid).
QDateTime inZone(const QDateTime& at, const QTimeZone& zone);

// The user's zone's IANA id ("Asia/Kolkata"); "UTC" when the system names
// none that the zone database knows.
QByteArray zoneId();

// Whether the time came without a zone (a wall time, read as local time).
bool isWallTime(const QDateTime& at);
// `at` in the zone `like` is in (local time for a local `like`).
QDateTime inZoneOf(const QDateTime& at, const QDateTime& like);
// `day` at `time` in the zone `like` is in.
QDateTime wallTimeLike(const QDateTime& like, QDate day, QTime time);

// For tests: the clock reads `at` now and runs on from there, as a real clock
// does; an invalid `at` goes back to the system's clock.
void setNow(const QDateTime& at);

} // namespace app_clock
