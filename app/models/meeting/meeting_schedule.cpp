/*
 * Translates between what the meeting form shows (duration codes, zone labels, slot texts) and the
 * instants and JSON bodies that are sent. For a day, `gridFor` builds the slots, drops those
 * already begun and marks the bookable ones. The choice travels in a `MeetingForm`, from which
 * `formSlotBounds` recovers the instants for the create and update bodies. `meetingPlace` goes the
 * other way, from a stored meeting to a day and a slot text. Zone names from labels pass through
 * `zoneToSend`, so the arithmetic and the zone sent start from the same name.
 */
#include "models/meeting/meeting_schedule.h"

#include "utils/app_clock.h"

#include "utils/query_encoder.h"

#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace meeting_schedule {

namespace {

// Shared by the writing of labels in `slotLabel` and their parsing in `slotBounds`. The two must
// agree, or a label the form shows could not be turned back into times. Both use the C locale, so
// the device language does not change the AM and PM marks.
const QString& meetingSlotTimeFormat()
{
    static const QString f = QStringLiteral("hh:mm AP");
    return f;
}

// Converts into `zone` first and then writes no offset: 03:30 UTC becomes "T09:00:00.000" for
// Asia/Kolkata. The reader of the text needs the zone from elsewhere.
QString meetingWallIso(const QDateTime& at, const QTimeZone& zone)
{
    return at.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString meetingUtcIso(const QDateTime& at)
{
    return app_clock::isoUtc(at);
}

// A wall time read without offset belongs to `zone`.
QDateTime meetingInZone(const QDateTime& at, const QTimeZone& zone)
{
    // Keeps the clock digits and changes only the zone they belong to. Left as Qt::LocalTime,
    // 09:00 would mean nine o'clock on the device and match the wrong slots. Any other time spec
    // already fixes an instant and passes through.
    if (at.timeSpec() == Qt::LocalTime)
        return QDateTime(at.date(), at.time(), zone);
    return at;
}

} // namespace

// Accepts whole hours with a small "h", or whole minutes with or without "m": "2h" is 120, "45m"
// and "45" are both 45. Mixed or broken forms such as "1h30m" and "1.5h" fail the number parse and
// give 0.
int durationCodeMinutes(const QString& code)
{
    QString t = code.trimmed();
    bool ok = false;
    if (t.endsWith(u'h')) {
        // The limit works out to 35791394 hours; one more, times 60, would pass 2147483647.
        const int n = t.remove(u'h').toInt(&ok);
        // More hours than an int holds in minutes reads as no length at all.
        return ok && n > 0 && n <= std::numeric_limits<int>::max() / 60 ? n * 60 : 0;
    }
    const int n = t.remove(u'm').toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// For values that are sent, where some length is needed. Code that must tell an unreadable length
// from a real 30 minutes calls `durationCodeMinutes` and looks for 0.
int durationMinutes(const QString& code)
{
    const int n = durationCodeMinutes(code);
    return n > 0 ? n : 30;
}

// Compares lengths, not spellings, so a held "60m" adds nothing next to "1h". A held "45m" beside
// 15m, 30m and 1h gives 15m, 30m, 45m, 1h. An unreadable held code leaves the list as it is.
QStringList durationChoices(const QStringList& codes, const QString& held)
{
    const int minutes = durationCodeMinutes(held);
    if (minutes <= 0)
        return codes;
    for (const QString& c : codes)
        if (durationCodeMinutes(c) == minutes)
            return codes;
    QStringList out = codes;
    out << held.trimmed();
    // Stable, so codes of equal length keep their given order; codes that cannot be read count as
    // 0 and move to the front.
    std::stable_sort(out.begin(), out.end(),
        [](const QString& a, const QString& b) { return durationCodeMinutes(a) < durationCodeMinutes(b); });
    return out;
}

// Returns the list's own spelling, since a drop-down selects by its entry: held "60m" finds "1h".
// The test for more than 0 keeps an unreadable held code from matching an unreadable choice, both
// being 0.
QString durationChoiceFor(const QStringList& choices, const QString& held)
{
    const int minutes = durationCodeMinutes(held);
    for (const QString& c : choices)
        if (minutes > 0 && durationCodeMinutes(c) == minutes)
            return c;
    return {};
}

// Below an hour the count stays in minutes; from there it is split, so 150 is 2 hours with 30 left
// and reads "2 Hours 30 Min".
QString formatDuration(int minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" Min");
    const int h = minutes / 60;
    const int r = minutes % 60;
    const QString hours = h == 1 ? QStringLiteral("1 Hour") : QString::number(h) + QStringLiteral(" Hours");
    return r == 0 ? hours : hours + u' ' + QString::number(r) + QStringLiteral(" Min");
}

// A code that cannot be read is shown as it stands, not as "0 Min".
QString durationCodeLabel(const QString& code)
{
    const int minutes = durationCodeMinutes(code);
    return minutes > 0 ? formatDuration(minutes) : code;
}

// The offset depends on `at`, so a zone with summer time gets a different label by season. 19800
// seconds give 5 and 30, hence "(GMT+5:30)"; -12600 give -3 and 30, where the minus comes with the
// hour number and `abs` keeps a second one out of the minutes. The name is filled in last, so a
// percent sign in it is not taken for a placeholder.
QString zoneLabel(const QTimeZone& zone, const QDateTime& at, const QString& name)
{
    const int offset = zone.offsetFromUtc(at);
    const int hours = offset / 3600;
    const int minutes = std::abs(offset % 3600) / 60;
    return QStringLiteral("(GMT%1%2:%3) %4")
        .arg(hours >= 0 ? QStringLiteral("+") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(name);
}

// Gives the "(GMT+5:30)" of a zone label, which the bodies send as `time_zone_gmt`. A label of
// blanks only gives an empty text.
QString labelFirstPart(const QString& label)
{
    const QStringList parts = label.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

QString labelLastPart(const QString& label)
{
    const QStringList parts = label.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

// The label wins over the stored id whenever its last word is a known zone. For "(GMT-5:00)
// Eastern Time" the last word "Time" is no zone, so the stored "America/New_York" is sent.
QString zoneToSend(const QString& label, const QString& storedId)
{
    const QString word = labelLastPart(label);
    // Tested before the database lookup because a bare city name is not an IANA id, and the stored
    // id might be empty.
    if (word == u"Kolkata")
        return QStringLiteral("Asia/Kolkata");
    if (!word.isEmpty() && QTimeZone::isTimeZoneIdAvailable(word.toUtf8()))
        return word;
    if (!storedId.trimmed().isEmpty())
        return storedId.trimmed();
    return word;
}

// Falls back to UTC also when the system zone has an id the database does not list, since such an
// id could not be resolved again from a label.
QTimeZone deviceZone()
{
    const QTimeZone system = QTimeZone::systemTimeZone();
    if (system.isValid() && !system.id().isEmpty() && QTimeZone::isTimeZoneIdAvailable(system.id()))
        return system;
    return QTimeZone(QByteArrayLiteral("UTC"));
}

// Shows times only, no dates, so the last half hour of a day reads "11:30 PM - 12:00 AM";
// `slotBounds` undoes this by moving the end to the next day.
QString slotLabel(const QDateTime& start, const QDateTime& end, const QTimeZone& zone)
{
    const QLocale c = QLocale::c();
    return c.toString(start.toTimeZone(zone).time(), meetingSlotTimeFormat()) + QStringLiteral(" - ")
        + c.toString(end.toTimeZone(zone).time(), meetingSlotTimeFormat());
}

QString slotShownText(const QString& text)
{
    QString t = text;
    // `sizeof` counts the closing zero byte of the array, hence the minus one.
    if (t.startsWith(QLatin1String(kDisabledPrefix)))
        t.remove(0, qsizetype(sizeof(kDisabledPrefix) - 1));
    return t.trimmed();
}

bool slotIsDisabled(const QString& text)
{
    return text.startsWith(QLatin1String(kDisabledPrefix));
}

// Steps through real time, so 30 minutes give 48 slots on a normal day, 46 when an hour is skipped
// and 50 when one is repeated. A rest too short for a slot is dropped: 50 minutes give 28 slots
// and leave 40 minutes over. The guard against lengths of 0 or less matters, as the loop would not
// end without progress.
QList<Slot> dayGrid(const QDate& day, int minutes, const QTimeZone& zone)
{
    QList<Slot> out;
    if (!day.isValid() || minutes <= 0)
        return out;
    QDateTime s(day, QTime(0, 0), zone);
    // Taken from the next date and not as 24 hours later, which would be wrong on days when the
    // clocks change.
    const QDateTime e(day.addDays(1), QTime(0, 0), zone);
    const qint64 step = qint64(minutes) * 60;
    while (s.addSecs(step) <= e) {
        const QDateTime next = s.addSecs(step);
        out.append(Slot { slotLabel(s, next, zone), s, next, false });
        s = next;
    }
    return out;
}

// Only ever switches slots on, so several windows add up in any order. A slot must fit into one
// window, though: 09:00 to 09:15 and 09:15 to 09:30 together do not open a 30 minute slot at
// 09:00. `minutes` must be the length the grid was built with.
void enableWindow(QList<Slot>& grid, const FreeSlot& window, int minutes, const QTimeZone& zone)
{
    if (minutes <= 0)
        return;
    const qint64 stepMs = qint64(minutes) * 60 * 1000;
    const QDateTime s = meetingInZone(window.freeFrom, zone);
    // The added second lets a window that ends at 23:59:59 cover the slot ending at midnight. With
    // 30 minute slots, a window from 09:10 to 10:30 opens 09:30 and 10:00, but not 09:00.
    const QDateTime e = meetingInZone(window.freeTo, zone).addSecs(1);
    if (!s.isValid() || !e.isValid())
        return;
    // Each slot is tested once: it starts in the window and ends in time,
    // whether or not the window starts on a grid line. Walking the window
    // instead costs its length, and a window may span years.
    for (Slot& slot : grid)
        if (s.msecsTo(slot.start) >= 0 && slot.start.addMSecs(stepMs) <= e)
            slot.enabled = true;
}

// Slots outside the windows stay in the list, just not enabled, so the form can show them as
// unavailable. A slot that starts exactly at `now` is kept.
QList<Slot> gridFor(
    const QDate& day, int minutes, const QTimeZone& zone, const QList<FreeSlot>& windows, const QDateTime& now)
{
    QList<Slot> grid = dayGrid(day, minutes, zone);
    // A slot that has begun can no longer be booked, whatever the windows say.
    if (now.isValid())
        grid.removeIf([&](const Slot& slot) { return slot.start < now; });
    for (const FreeSlot& w : windows)
        enableWindow(grid, w, minutes, zone);
    return grid;
}

// Takes the label with or without its disabled prefix. On a day when the clocks go back a label
// can name two different slots and the text cannot tell which, so `formSlotBounds` prefers known
// instants.
std::optional<std::pair<QDateTime, QDateTime>> slotBounds(const QDate& day, const QString& label, const QTimeZone& zone)
{
    const QStringList parts = slotShownText(label).split(QStringLiteral(" - "));
    if (!day.isValid() || parts.size() != 2)
        return std::nullopt;
    const QLocale c = QLocale::c();
    const QTime st = c.toTime(parts.at(0).trimmed(), meetingSlotTimeFormat());
    const QTime et = c.toTime(parts.at(1).trimmed(), meetingSlotTimeFormat());
    if (!st.isValid() || !et.isValid())
        return std::nullopt;
    const QDateTime start(day, st, zone);
    // For "11:30 PM - 12:00 AM" the end 00:00 is not after 23:30, so it falls on the next day.
    const QDateTime end(et > st ? day : day.addDays(1), et, zone);
    return std::pair { start, end };
}

bool isValidEmail(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    return rule.match(text).hasMatch();
}

QString to12HourFormat(const QString& time)
{
    const QStringList parts = time.split(u':');
    if (parts.size() < 2)
        return time;
    bool okH = false, okM = false;
    const int h = parts.at(0).trimmed().toInt(&okH);
    const int m = parts.at(1).trimmed().toInt(&okM);
    if (!okH || !okM || h < 0 || m < 0)
        return time;
    // Hours 0 and 12 both show as 12, so "00:15" becomes "12:15 am" and "13:05:00" becomes "1:05
    // pm"; seconds are dropped.
    const int shown = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(shown)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(h >= 12 ? QStringLiteral("pm") : QStringLiteral("am"));
}

// Six digits get FF in front as full opacity, while eight digits keep their own leading alpha
// pair. Short forms such as "#FFF" have neither length and give nothing.
std::optional<QRgb> hexToColor(const QString& text)
{
    QString t = text;
    t.remove(u'#');
    t = t.toUpper();
    if (t.size() == 6)
        t.prepend(QStringLiteral("FF"));
    if (t.size() != 8)
        return std::nullopt;
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QRgb(v);
}

// The code and the slug are encoded one by one, so the slashes between them stay separators.
// `host` goes in as it is and must bring its scheme.
QString bookingLink(const QString& host, const QString& invitationCode, const QString& slug)
{
    return host + QStringLiteral("/ext/meeting/") + query::encodeComponent(invitationCode) + u'/'
        + query::encodeComponent(slug);
}

// Resolves the same name the bodies send as `time_zone`, so slot times are worked out in the zone
// that is sent whenever that zone is known.
QTimeZone formZone(const MeetingForm& form)
{
    const QTimeZone z(zoneToSend(form.zoneLabel, form.storedZoneId).toUtf8());
    return z.isValid() ? z : QTimeZone(QByteArrayLiteral("UTC"));
}

// Instants chosen earlier go stale when the user then picks another date. With a slot chosen on
// the 5th and the date moved to the 6th, the days differ and the label is read anew on the 6th.
// Without a date there is nothing to compare, and the instants stand.
std::optional<std::pair<QDateTime, QDateTime>> formSlotBounds(const MeetingForm& form)
{
    // The chosen slot's instants while they still belong to the chosen day.
    if (form.slotStart && form.slotEnd && form.slotStart->isValid()
        && (!form.date || form.slotStart->toTimeZone(formZone(form)).date() == *form.date))
        return std::pair { *form.slotStart, *form.slotEnd };
    if (!form.date || !form.slot)
        return std::nullopt;
    return slotBounds(*form.date, *form.slot, formZone(form));
}

// Stops at the first failing check, so the order decides which message is shown. A missing date or
// slot gives only a failure text; the later checks give a toast as well.
BodyResult createBody(const MeetingForm& form)
{
    auto fail = [](QString toast, QString failure) { return BodyResult { std::nullopt, toast, failure }; };
    if (!form.date || !form.slot)
        return fail({}, QStringLiteral("Date or time slot not selected"));
    if (form.slot->isEmpty())
        return fail(QStringLiteral("Please select time slot"), QStringLiteral("Time slot not selected"));
    const QString title = form.title.trimmed();
    if (title.isEmpty())
        return fail(QStringLiteral("Please enter event title"), QStringLiteral("Event title required"));
    if (form.attendees.isEmpty())
        return fail(QStringLiteral("Please add at least one attendee email"), QStringLiteral("Emails required"));
    if (form.duration.isEmpty())
        return fail(QStringLiteral("Please select meeting duration"), QStringLiteral("Duration required"));
    // Computed after the plain field checks. A slot text that does not parse ends in the same
    // message as no slot at all.
    const auto bounds = formSlotBounds(form);
    if (!bounds)
        return fail(QStringLiteral("Please select time slot"), QStringLiteral("Time slot not selected"));
    // One title serves three keys. The date follows the UTC start: 02:00 on the 6th in
    // Asia/Kolkata is 20:30 UTC on the 5th, so `meeting_date` is the 5th, in step with `start`.
    json::Object b { { "internal_name", json::fromQString(title) }, { "event_title", json::fromQString(title) },
        { "summary", json::fromQString(title) }, { "description", json::fromQString(form.description.trimmed()) },
        { "organizer", form.organizer }, { "attendees", json::fromStringList(form.attendees) }, { "location", "" },
        { "time_duration", durationMinutes(form.duration) },
        { "time_zone", json::fromQString(zoneToSend(form.zoneLabel, form.storedZoneId)) },
        { "time_zone_gmt", json::fromQString(labelFirstPart(form.zoneLabel)) },
        { "meeting_date", json::fromQString(bounds->first.toUTC().date().toString(Qt::ISODate)) },
        { "meeting_slot", json::fromQString(*form.slot) }, { "start", json::fromQString(meetingUtcIso(bounds->first)) },
        { "end", json::fromQString(meetingUtcIso(bounds->second)) }, { "model_id", json::fromQString(form.modelId) },
        { "model_name", json::fromQString(form.modelName) } };
    return BodyResult { std::move(b), {}, {} };
}

// Reports through the toast alone and leaves `failure` empty. Texts are trimmed for the checks, so
// a title of blanks counts as missing.
BodyResult updateBody(const MeetingForm& form)
{
    auto fail = [](const char* toast) { return BodyResult { std::nullopt, QString::fromLatin1(toast), {} }; };
    if (!form.date)
        return fail("Meeting date is required");
    if (!form.slot || form.slot->isEmpty())
        return fail("Meeting time slot is required");
    if (form.internalName.trimmed().isEmpty())
        return fail("Internal name is required");
    if (form.eventTitle.trimmed().isEmpty())
        return fail("Event title is required");
    if (form.schedulingTitle.trimmed().isEmpty())
        return fail("Scheduling title is required");
    if (form.attendees.isEmpty())
        return fail("Please add at least one attendee email");
    if (form.duration.isEmpty())
        return fail("Meeting duration is required");
    if (form.zoneLabel.trimmed().isEmpty())
        return fail("Time zone is required");
    const auto bounds = formSlotBounds(form);
    if (!bounds)
        return fail("Meeting time slot is required");
    const QTimeZone zone = formZone(form);
    // Unlike the create body, this one sends the chosen date as picked and wall times: a 09:00
    // start goes out as "T09:00:00.000". They have their meaning only together with `time_zone`.
    json::Object b { { "internal_name", json::fromQString(form.internalName.trimmed()) },
        { "organizer", form.organizer }, { "event_title", json::fromQString(form.eventTitle.trimmed()) },
        { "cancel_reschedule", form.cancelReschedule },
        { "description", json::fromQString(form.description.trimmed()) },
        { "scheduling_title", json::fromQString(form.schedulingTitle.trimmed()) },
        { "attendees", json::fromStringList(form.attendees) }, { "time_duration", durationMinutes(form.duration) },
        { "time_zone", json::fromQString(zoneToSend(form.zoneLabel, form.storedZoneId)) },
        { "time_zone_gmt", json::fromQString(labelFirstPart(form.zoneLabel)) },
        { "meeting_date", json::fromQString(form.date->toString(Qt::ISODate)) },
        { "meeting_slot", json::fromQString(*form.slot) }, { "summary", json::fromQString(form.eventTitle.trimmed()) },
        { "location", "" }, { "start", json::fromQString(meetingWallIso(bounds->first, zone)) },
        { "end", json::fromQString(meetingWallIso(bounds->second, zone)) } };
    return BodyResult { std::move(b), {}, {} };
}

std::optional<MeetingPlace> meetingPlace(const MeetingModel& meeting)
{
    // The meeting's zone text serves as both label and stored id, so "Kolkata" and a full label
    // are resolved as well as a plain id.
    QTimeZone zone(zoneToSend(meeting.timezone, meeting.timezone).toUtf8());
    if (!zone.isValid())
        zone = QTimeZone(QByteArrayLiteral("UTC"));
    const QDateTime start = QDateTime::fromString(meeting.start, Qt::ISODateWithMs);
    if (start.isValid()) {
        const QDateTime s = meetingInZone(start, zone);
        QDateTime e = meetingInZone(QDateTime::fromString(meeting.end, Qt::ISODateWithMs), zone);
        // An end that is missing, unreadable or not after the start is replaced: a 09:00 start
        // with a duration of 45 ends at 09:45, and without a duration at 09:30.
        if (!e.isValid() || e <= s)
            e = s.addSecs(qint64(meeting.duration > 0 ? meeting.duration : 30) * 60);
        // The day is the one in the meeting's zone: a start at 20:30 UTC on the 5th belongs to the
        // 6th in Asia/Kolkata.
        return MeetingPlace { s.toTimeZone(zone).date(), slotLabel(s, e, zone), s, e };
    }
    if (meeting.date.isEmpty() || meeting.slot.trimmed().isEmpty())
        return std::nullopt;
    // The first ten characters hold yyyy-MM-dd, so a date followed by a time of day still reads.
    QDate day = QDate::fromString(meeting.date.left(10), Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    // No instants are known on this path, so a form filled from it has its times worked out from
    // the slot text by `slotBounds`.
    return MeetingPlace { day, meeting.slot.trimmed(), std::nullopt, std::nullopt };
}

} // namespace meeting_schedule
