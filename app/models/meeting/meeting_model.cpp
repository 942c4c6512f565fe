/*
 * Turns the JSON of meetings, free windows, event types and working hours into plain records and
 * back. Each `fromJson` wraps its object in a strict `Reader`, fills a default-built record from
 * it and ends by asking whether the reads went well, so a caller gets a whole record or nothing.
 * Control runs from outside in: the page and list readers take the raw body and call `fromJson`
 * for the rows, and the day's answer calls it for its windows. Error texts travel the same way
 * back through an optional `error` pointer. The readers share no changing state; the key table is
 * constant once built.
 */
#include "models/meeting/meeting_model.h"

#include "utils/app_clock.h"
#include "models/paged_response.h"
#include "models/record_rows.h"
#include "utils/json_fields.h"

namespace {

using json::Reader;
using json::Rule;

// The keys handed to the meeting's reader, built on the first call and reused by later ones. The
// same 27 names appear in `MeetingModel::fromJson` and `toJson`, so a new field of the meeting
// concerns all three places.
const json::KeyTable& meetingModelKeys()
{
    static const json::KeyTable keys { "id", "internal_name", "organizer", "organizer_name", "organizer_email",
        "event_title", "description", "summary", "attendees", "time_duration", "time_zone", "time_zone_gmt",
        "meeting_date", "meeting_slot", "start", "end", "status", "computed_status", "google_event_id",
        "google_event_link", "google_meet_link", "created_on", "updated_at", "schedule_by_link", "location", "business",
        "partner" };
    return keys;
}

// Every key of `keys` present and not null; otherwise the read fails.
bool meetingRecordHasAll(const Reader& r, std::initializer_list<std::string_view> keys, QString* error)
{
    // Stops at the first gap in the order the caller lists the keys, so the error names one key:
    // an object with neither window time gives "free_from: required".
    for (std::string_view key : keys)
        if (!r.has(key)) {
            // Callers may pass no `error`. The key's size is passed along because a string_view
            // need not end in a zero byte.
            if (error)
                *error = QString::fromUtf8(key.data(), qsizetype(key.size())) + QStringLiteral(": required");
            return false;
        }
    return true;
}

// Takes a block without looking at its shape. A missing key and an explicit null both come back as
// nullopt, and `toJson` writes null for either.
std::optional<json::Value> meetingRecordRaw(const Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v || v->is_null())
        return std::nullopt;
    return json::detached(*v);
}

// Empty when the text is no ISO-8601 date-time, which includes an empty text; the caller turns
// that into its error.
std::optional<QDateTime> meetingRecordInstant(const Reader& r, std::string_view key)
{
    const QString text = r.string(key);
    // The suffix decides the time spec: "T09:00:00Z" parses as UTC, while "T09:00:00" parses as
    // Qt::LocalTime, the mark by which later code knows a wall time without a zone.
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return app_clock::asRecorded(at);
}

// The way back from `meetingRecordInstant`. A wall time is written without suffix, 09:00 as
// "T09:00:00.000", so that it reads back as a wall time; with a "Z" it would turn into a fixed
// instant.
QString meetingRecordIso(const QDateTime& at)
{
    if (at.timeSpec() == Qt::LocalTime)
        return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return app_clock::isoUtc(at);
}

} // namespace

// Requires no key of its own, not even `id`: a record without one comes back with id 0. The demand
// for an id is added by the page reader, around this function.
std::optional<MeetingModel> MeetingModel::fromJson(const json::Object& o, QString* error)
{
    const Reader r(o, meetingModelKeys(), Rule::Strict);
    MeetingModel m;
    json::readFields(r,
        { { "id", m.id }, { "internal_name", m.internalName }, { "organizer", m.organizerId },
            { "organizer_name", m.organizerName }, { "organizer_email", m.organizerEmail },
            { "event_title", m.eventTitle }, { "description", m.desc }, { "summary", m.summary } });
    m.guests = r.stringList("attendees");
    m.duration = r.figureInteger("time_duration").value_or(0); // of another kind: no meeting, never 0 min
    json::readFields(r,
        { { "time_zone", m.timezone }, { "time_zone_gmt", m.gmt }, { "meeting_date", m.date },
            { "meeting_slot", m.slot }, { "start", m.start }, { "end", m.end } });
    json::readFields(r,
        { { "status", m.status }, { "computed_status", m.computedStatus }, { "google_event_id", m.googleEventId },
            { "google_event_link", m.googleEventLink }, { "google_meet_link", m.googleMeetLink },
            { "created_on", m.createdAt }, { "updated_at", m.updatedAt }, { "schedule_by_link", m.scheduleByLink },
            { "location", m.location } });
    m.business = meetingRecordRaw(r, "business");
    m.partner = meetingRecordRaw(r, "partner");
    // Has to follow the last read, because the reader passed in carries what went wrong in the
    // reads above; a field read after this point would escape the check.
    return record_rows::checked(r, std::move(m), error);
}

// `operator==` compares two meetings through this object once their ids match, so a field left out
// here would also stop counting as a difference. An absent `business` or `partner` still gets its
// key, with null.
json::Object MeetingModel::toJson() const
{
    json::Object o { { "id", id }, { "internal_name", json::fromQString(internalName) }, { "organizer", organizerId },
        { "organizer_name", json::fromQString(organizerName) },
        { "organizer_email", json::fromQString(organizerEmail) }, { "event_title", json::fromQString(eventTitle) },
        { "description", json::fromQString(desc) }, { "summary", json::fromQString(summary) },
        { "attendees", json::fromStringList(guests) }, { "time_duration", duration },
        { "time_zone", json::fromQString(timezone) }, { "time_zone_gmt", json::fromQString(gmt) },
        { "meeting_date", json::fromQString(date) }, { "meeting_slot", json::fromQString(slot) },
        { "start", json::fromQString(start) }, { "end", json::fromQString(end) },
        { "status", json::fromQString(status) }, { "computed_status", json::fromQString(computedStatus) },
        { "google_event_id", json::fromQString(googleEventId) },
        { "google_event_link", json::fromQString(googleEventLink) },
        { "google_meet_link", json::fromQString(googleMeetLink) }, { "created_on", json::fromQString(createdAt) },
        { "updated_at", json::fromQString(updatedAt) }, { "schedule_by_link", scheduleByLink },
        { "location", json::fromQString(location) }, { "business", business.value_or(json::Value(nullptr)) },
        { "partner", partner.value_or(json::Value(nullptr)) } };
    return o;
}

std::optional<MeetingPage> MeetingPage::fromBytes(QByteArrayView body, QString* error)
{
    // A meeting that cannot be read is left out and counted, the meetings
    // beside it stay; an envelope of another kind fails the page.
    std::optional<MeetingPage> page;
    // Both the parser and the row reader write here, so the callback needs no null check and the
    // caller's `error` stays untouched when the page reads well.
    QString failure;
    const bool parsed = json::readTransientObject(
        body,
        [&](const json::Object& o) {
            // The row reader hands each row to the lambda. A refusal there costs that row, while a
            // refused envelope leaves `rows` empty and `page` unset.
            auto rows = paged::read<MeetingModel>(
                o,
                [](const json::Object& row, QString* e) {
                    // A meeting of the list is opened by its id: one without it cannot be read.
                    return record_rows::withRowId(row, e, &MeetingModel::fromJson);
                },
                paged::Rules { paged::Envelope::Strict }, &failure);
            if (rows)
                page = MeetingPage { rows->count, std::move(rows->results), rows->unreadable };
        },
        &failure);
    // Two separate failures meet here: the body did not parse, or it parsed and the envelope was
    // refused. In the second case `parsed` is true, so testing it alone would return an empty page
    // without a message.
    if (!parsed || !page) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return page;
}

// Both ends must be there and must parse; a window with one readable end is refused, as it could
// not be matched to slots.
std::optional<FreeSlot> FreeSlot::fromJson(const json::Object& o, QString* error)
{
    const Reader r(o, Rule::Strict);
    if (!meetingRecordHasAll(r, { "free_from", "free_to" }, error))
        return std::nullopt;
    const auto from = meetingRecordInstant(r, "free_from");
    const auto to = meetingRecordInstant(r, "free_to");
    // When the reader itself has failed, its message is the more exact one and wins. The fixed
    // text covers the rest, such as "tomorrow" in `free_from`.
    if (r.failed() || !from || !to) {
        if (error)
            *error = r.failed() ? r.error() : QStringLiteral("free window: not an ISO-8601 date-time");
        return std::nullopt;
    }
    return FreeSlot { *from, *to };
}

// Each end picks its form by its own time spec, so a wall time stays one and an instant goes out
// in UTC.
json::Object FreeSlot::toJson() const
{
    json::Object o;
    o["free_from"] = json::fromQString(meetingRecordIso(freeFrom));
    o["free_to"] = json::fromQString(meetingRecordIso(freeTo));
    return o;
}

// Reads all or nothing: one bad window fails the whole day, unlike the meeting page, which drops
// the bad row. An empty `free_slots` list is a valid answer and means a day without free time.
std::optional<TimeSlotModel> TimeSlotModel::fromJson(const json::Object& o, QString* error)
{
    const Reader r(o, Rule::Strict);
    if (!meetingRecordHasAll(r, { "date", "timezone", "free_slots", "total_slots" }, error))
        return std::nullopt;
    TimeSlotModel m;
    json::readFields(r, { { "date", m.date }, { "timezone", m.timezone }, { "total_slots", m.totalSlots } });
    // A null pointer skips the loop without an error text here; the final `checked` call, which
    // gets the same reader, decides what becomes of the record.
    if (const json::Array* windows = r.array("free_slots")) {
        for (const json::Value& w : *windows) {
            if (!w.is_object()) {
                if (error)
                    *error = QStringLiteral("free_slots: expected objects");
                return std::nullopt;
            }
            // The caller's `error` goes straight down, so the window's own message is what the
            // caller sees.
            auto slot = FreeSlot::fromJson(w.get_object(), error);
            if (!slot)
                return std::nullopt;
            m.freeSlots.append(*slot);
        }
    }
    return record_rows::checked(r, std::move(m), error);
}

// `total_slots` is written as held, not counted from the windows. `free_slots` is written even
// when empty, since `fromJson` refuses an object without it.
json::Object TimeSlotModel::toJson() const
{
    json::Object o;
    o["date"] = json::fromQString(date);
    o["timezone"] = json::fromQString(timezone);
    json::Array windows;
    for (const FreeSlot& w : freeSlots)
        windows.push_back(w.toJson());
    o["free_slots"] = std::move(windows);
    o["total_slots"] = totalSlots;
    return o;
}

std::optional<MeetingTypeModel> MeetingTypeModel::fromJson(const json::Object& o, QString* error)
{
    const Reader r(o, Rule::Strict);
    // Runs before any field is read, so a type sent without a length fails with "duration:
    // required" and does not reach the `value_or(0)` below.
    if (!meetingRecordHasAll(r,
            { "id", "name", "slug", "duration", "color", "location_type", "max_days_in_future", "min_notice_hours" },
            error))
        return std::nullopt;
    MeetingTypeModel m;
    json::readFields(r, { { "id", m.id }, { "name", m.name }, { "slug", m.slug } });
    // The figures a type is shown and booked by: of another kind they fail
    // it, never a 0.
    m.duration = r.figureInteger("duration").value_or(0);
    json::readFields(
        r, { { "description", m.description }, { "color", m.color }, { "location_type", m.locationType } });
    m.maxDaysInFuture = r.figureInteger("max_days_in_future").value_or(0);
    m.minNoticeHours = r.figureInteger("min_notice_hours").value_or(0);
    return record_rows::checked(r, std::move(m), error);
}

// Writes `description` in every case, though the reader does without it, so a type that came
// without one goes out with the key added.
json::Object MeetingTypeModel::toJson() const
{
    json::Object o { { "id", id }, { "name", json::fromQString(name) }, { "slug", json::fromQString(slug) },
        { "duration", duration }, { "description", json::fromQString(description) },
        { "color", json::fromQString(color) }, { "location_type", json::fromQString(locationType) },
        { "max_days_in_future", maxDaysInFuture }, { "min_notice_hours", minNoticeHours } };
    return o;
}

// Start and end stay text as they arrived; nothing here parses them. The defaulted comparison
// therefore sees "09:00" and "09:00:00" as different.
std::optional<AvailabilityModel> AvailabilityModel::fromJson(const json::Object& o, QString* error)
{
    const Reader r(o, Rule::Strict);
    if (!meetingRecordHasAll(r, { "id", "day_of_week", "day_name", "start_time", "end_time", "is_available" }, error))
        return std::nullopt;
    AvailabilityModel m;
    json::readFields(r,
        { { "id", m.id }, { "day_of_week", m.dayOfWeek }, { "day_name", m.dayName }, { "start_time", m.startTime } });
    m.endTime = r.string("end_time");
    m.isAvailable = r.boolean("is_available");
    return record_rows::checked(r, std::move(m), error);
}

json::Object AvailabilityModel::toJson() const
{
    json::Object o { { "id", id }, { "day_of_week", dayOfWeek }, { "day_name", json::fromQString(dayName) },
        { "start_time", json::fromQString(startTime) }, { "end_time", json::fromQString(endTime) },
        { "is_available", isAvailable } };
    return o;
}

// Nullopt means keep, so an empty text is a real value and clears the time. On a 09:00 to 17:00
// day, passing only "18:00" as `end` gives 09:00 to 18:00. The id and the day cannot be changed
// this way, and the record it is called on stays as it was.
AvailabilityModel AvailabilityModel::copyWith(
    std::optional<QString> start, std::optional<QString> end, std::optional<bool> available) const
{
    AvailabilityModel m = *this;
    if (start)
        m.startTime = *start;
    if (end)
        m.endTime = *end;
    if (available)
        m.isAvailable = *available;
    return m;
}

// One unreadable row gives up the whole list, so a caller never works with part of it. An empty
// JSON list is a success and yields an empty QList, which is not the same as nullopt.
template <class T> std::optional<QList<T>> readMeetingRecordList(QByteArrayView body, QString* error)
{
    // The parser gets `error` itself, so the return below adds no text.
    const auto value = json::parse(body, error);
    if (!value)
        return std::nullopt;
    if (!value->is_array()) {
        if (error)
            *error = QStringLiteral("expected a list");
        return std::nullopt;
    }
    QList<T> out;
    for (const json::Value& row : value->get_array()) {
        if (!row.is_object()) {
            if (error)
                *error = QStringLiteral("expected a list of objects");
            return std::nullopt;
        }
        auto record = T::fromJson(row.get_object(), error);
        if (!record)
            return std::nullopt;
        out.append(std::move(*record));
    }
    return out;
}

// The template's body lives in this source file, so other files can link only to the
// instantiations made here. A further record type needs a line here and its `extern template` in
// the header.
template std::optional<QList<MeetingTypeModel>> readMeetingRecordList(QByteArrayView, QString*);
template std::optional<QList<AvailabilityModel>> readMeetingRecordList(QByteArrayView, QString*);
