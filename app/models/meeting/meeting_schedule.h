#pragma once

// The rules of the meeting form that hold no state: durations, zone labels
// and the zone sent, the day's slot grid and its free windows, the create and
// update bodies, and the display texts of the meeting pages.
//
// Times of day are wall times of the chosen zone. The grid runs from the
// day's first instant to the next day's in that zone, in real time, so a
// day on which the clocks change has more or fewer slots (a label may come
// twice); each slot keeps its start instant, and free windows are matched to
// slots by instant.

#include "models/meeting/meeting_model.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace meeting_schedule {

inline constexpr char kDisabledPrefix[] = "DISABLED|";

// "30m", "1h": minutes; an unreadable or non-positive length is 30.
int durationMinutes(const QString& code);
// The length of a code in minutes for the drop-downs, 0 when unreadable.
int durationCodeMinutes(const QString& code);
// The drop-down codes, with `held` added when no code has its length (so a
// drop-down always shows what is sent); `held` itself when it is one of them
// by length, else the added entry.
QStringList durationChoices(const QStringList& codes, const QString& held);
// The code of `choices` whose length equals the held one; "" when none.
QString durationChoiceFor(const QStringList& choices, const QString& held);
// "15 Min", "1 Hour", "1 Hour 30 Min", "2 Hours".
QString formatDuration(int minutes);
// A duration code as the drop-downs name it.
QString durationCodeLabel(const QString& code);

// "(GMT+5:30) Asia/Kolkata": the zone's offset at `at` and `name`.
QString zoneLabel(const QTimeZone& zone, const QDateTime& at, const QString& name);
QString labelFirstPart(const QString& label);
QString labelLastPart(const QString& label);
// The IANA id sent for a label: its last word when the database knows it
// ("Kolkata" is "Asia/Kolkata"), else `storedId` (what the picker chose with
// the label), else the last word as it is.
QString zoneToSend(const QString& label, const QString& storedId);
// The zone of the device at start: the system zone, UTC when it has no id.
QTimeZone deviceZone();

struct Slot {
    QString label; // "09:00 AM - 09:30 AM"
    QDateTime start; // instants
    QDateTime end;
    bool enabled = false;

    // The text of the slot lists: the label, "DISABLED|" in front when not bookable.
    QString text() const { return enabled ? label : QLatin1String(kDisabledPrefix) + label; }
    bool operator==(const Slot&) const = default;
};

QString slotLabel(const QDateTime& start, const QDateTime& end, const QTimeZone& zone);
// The label without its "DISABLED|" prefix, trimmed.
QString slotShownText(const QString& text);
bool slotIsDisabled(const QString& text);
// Every slot of `minutes` of the day in `zone`, none bookable.
QList<Slot> dayGrid(const QDate& day, int minutes, const QTimeZone& zone);
// Makes bookable every slot of the grid that lies wholly inside the window:
// it starts at or after the window's start and ends no later than one second
// past the window's end. A window time without offset is a wall time of `zone`. The
// cost is the grid's, whatever the window's length.
void enableWindow(QList<Slot>& grid, const FreeSlot& window, int minutes, const QTimeZone& zone);
// The grid of the day with the answer's windows made bookable, without the
// slots that began before `now` (none left out when `now` is invalid).
QList<Slot> gridFor(
    const QDate& day, int minutes, const QTimeZone& zone, const QList<FreeSlot>& windows, const QDateTime& now);
// The instants of a slot label on `day` in `zone`; the end moves to the next
// day when its time is not after the start's. Nothing when unreadable.
std::optional<std::pair<QDateTime, QDateTime>> slotBounds(
    const QDate& day, const QString& label, const QTimeZone& zone);

// One fully anchored rule for attendee addresses.
bool isValidEmail(const QString& text);

// "9:00 am" for "09:00" and "09:00:00"; unreadable text comes back unchanged.
QString to12HourFormat(const QString& time);
// "#2197F3", "ff2197f3": opaque ARGB; nothing for other texts.
std::optional<QRgb> hexToColor(const QString& text);
// host + "/ext/meeting/" + code + "/" + slug.
QString bookingLink(const QString& host, const QString& invitationCode, const QString& slug);

// What the create and update bodies are made of.
struct MeetingForm {
    std::optional<QDate> date;
    std::optional<QString> slot;
    std::optional<QDateTime> slotStart; // the chosen slot's instants, when known
    std::optional<QDateTime> slotEnd;
    QString duration = QStringLiteral("30m");
    QString zoneLabel;
    QString storedZoneId;
    QString title;
    QString description;
    QStringList attendees;
    qint64 organizer = 0;
    QString modelId;
    QString modelName;
    // Edit form only.
    QString internalName;
    QString eventTitle;
    QString schedulingTitle;
    bool cancelReschedule = false;
};

struct BodyResult {
    std::optional<json::Object> body;
    QString toast; // shown first, "" for none
    QString failure; // the create form's failure text
};

// The zone of the form (UTC when the zone sent is unknown).
QTimeZone formZone(const MeetingForm& form);
// The chosen slot's start and end instants.
std::optional<std::pair<QDateTime, QDateTime>> formSlotBounds(const MeetingForm& form);
// Checks in order, then the POST body: start and end in UTC with "Z", the
// meeting date the UTC start's date.
BodyResult createBody(const MeetingForm& form);
// Checks in order, then the PUT body: start and end as wall times of the zone
// without offset.
BodyResult updateBody(const MeetingForm& form);

// The day and slot of a meeting for the edit form: from `start` and `end` in
// the meeting's zone when `start` reads, else from `meeting_date` and
// `meeting_slot`; nothing when neither serves.
struct MeetingPlace {
    QDate date;
    QString slot;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};
std::optional<MeetingPlace> meetingPlace(const MeetingModel& meeting);

} // namespace meeting_schedule
