// Meetings and scheduling of the bearer (/meetings/, /google/calendar/slots/,
// /event-types/, /working-hours/).
//
// Meetings belong to a business: every user of it sees them; the organizer of
// a new meeting is the bearer, whatever the body says. A partner changes and
// deletes only the meetings it organises (403 for the others). Free windows are the
// organizer's working hours of the asked day, in the zone asked, less the
// booked meetings. Event types and working hours are the bearer's own;
// another user's id is "Not found.".
//
// The seed: 45 meetings of business 1 (booked manually and by link, in zones
// with and without summer time, Lord Howe's half hour included) and 3 of
// business 2; event types for users 1, 2 and 5; seven working-hours rows a
// user (Monday to Friday 09:00 to 17:00). Booking and the free slots need
// the user's Google account connected (routes/integration_routes.cpp: users
// 1 to 3 at first).

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/integration_links.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// The ids that decide ownership and access are typed members, and the rest stays JSON so it can be
// answered as it is. Code that changes `fields` should not put id, organizer or business there, as
// meetingJson overwrites those keys.
struct StoredMeeting {
    int id = 0;
    int business = 0;
    int organizer = 0;
    json::object fields; // everything but id, organizer and business
};

// `owner` decides who may see or change the row and is left out of the answers; `fields` holds
// what eventTypeJson picks from.
struct StoredEventType {
    int id = 0;
    int owner = 0;
    json::object fields;
};

struct StoredHours {
    int id = 0;
    int owner = 0;
    int dayOfWeek = 0; // 0 Monday
    // Wall times without a zone, as "HH:mm" or "HH:mm:ss"; both forms occur, so read them through
    // meetingHoursTime and do not compare the texts.
    std::string start;
    std::string end;
    bool available = false;
};

// The counters hold the next free id and only go up when rows are added. Deleting a row does not
// lower them, so its id is not handed out again.
struct MeetingTables {
    std::vector<StoredMeeting> meetings;
    std::vector<StoredEventType> eventTypes;
    std::vector<StoredHours> hours;
    int nextMeeting = 1;
    int nextEventType = 1;
    int nextHours = 1;
};

// The member lists must follow the structs above. A field added to a struct but not here stays
// invisible to code that walks the described members.
BOOST_DESCRIBE_STRUCT(StoredMeeting, (), (id, business, organizer, fields))
BOOST_DESCRIBE_STRUCT(StoredEventType, (), (id, owner, fields))
BOOST_DESCRIBE_STRUCT(StoredHours, (), (id, owner, dayOfWeek, start, end, available))
BOOST_DESCRIBE_STRUCT(MeetingTables, (), (meetings, eventTypes, hours, nextMeeting, nextEventType, nextHours))

constexpr std::array<const char*, 7> kMeetingDayNames { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
    "Saturday", "Sunday" };

// An empty or unknown id gives an invalid QTimeZone, which callers must test with isValid before
// using it.
QTimeZone meetingZone(const std::string& id)
{
    if (id.empty() || !QTimeZone::isTimeZoneIdAvailable(QByteArray::fromStdString(id)))
        return QTimeZone();
    return QTimeZone(QByteArray::fromStdString(id));
}

// An ISO-8601 text as an instant; a text without offset is a wall time of `zone`.
QDateTime meetingInstant(const std::string& text, const QTimeZone& zone)
{
    QDateTime at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!at.isValid())
        return {};
    // Qt marks a text without offset as local time, which would mean the zone of the server. The
    // same date and time are therefore set again in `zone`: "2025-03-03T09:00:00" in Asia/Kolkata
    // becomes 03:30 UTC. Texts with Z or an offset skip this step.
    if (at.timeSpec() == Qt::LocalTime) {
        // Without a valid zone a wall time cannot be placed, so the result is invalid. Stored
        // texts end in Z, which is why the readers of stored meetings can pass an empty QTimeZone.
        if (!zone.isValid())
            return {};
        at = QDateTime(at.date(), at.time(), zone);
    }
    return at.toUTC();
}

// The one form in which start and end are stored: UTC, whole seconds, ending in Z. Fractions of a
// second are dropped.
std::string meetingIsoZ(const QDateTime& at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toStdString();
}

// An unknown user gives an empty text, not null, and so does the e-mail lookup below.
std::string meetingUserName(const StoreData& data, int id)
{
    const User* u = data.user(id);
    return u ? u->fullName() : std::string();
}

std::string meetingUserEmail(const StoreData& data, int id)
{
    const User* u = data.user(id);
    return u ? u->email : std::string();
}

json::object meetingJson(const StoreData& data, const StoredMeeting& m)
{
    // Starts from a copy of the stored fields and sets the typed members afterwards, so those win
    // over any key of the same name.
    json::object o = m.fields;
    o["id"] = m.id;
    o["organizer"] = m.organizer;
    o["organizer_name"] = meetingUserName(data, m.organizer);
    o["organizer_email"] = meetingUserEmail(data, m.organizer);
    o["business"] = m.business;
    const QDateTime end = meetingInstant(jsonText(m.fields, "end"), QTimeZone());
    const std::string status = jsonText(m.fields, "status");
    // Worked out for each answer and not stored, so a meeting turns from UPCOMING to PAST without
    // a write. CANCELLED wins over the time; a COMPLETED meeting is judged by its end like any
    // other. An end that cannot be read counts as UPCOMING. nowMicros is divided by 1000 to match
    // Qt's milliseconds.
    o["computed_status"] = status == "CANCELLED"                          ? "CANCELLED"
        : (end.isValid() && end.toMSecsSinceEpoch() < nowMicros() / 1000) ? "PAST"
                                                                          : "UPCOMING";
    return o;
}

json::object eventTypeJson(const StoredEventType& t)
{
    json::object o;
    o["id"] = t.id;
    // A fixed list of keys, so the answer has the same shape for every event type: a key that is
    // not stored goes out as null, and a stored key not named here stays inside.
    for (const char* key : { "name", "slug", "duration", "description", "color", "location_type", "max_days_in_future",
             "min_notice_hours" })
        o[key] = t.fields.contains(key) ? t.fields.at(key) : json::value(nullptr);
    return o;
}

json::object hoursJson(const StoredHours& h)
{
    json::object o;
    o["id"] = h.id;
    o["day_of_week"] = h.dayOfWeek;
    // Indexes the name table directly, so dayOfWeek has to be 0 to 6. The seeder sets it that way,
    // and updateWorkingHours leaves it alone.
    o["day_name"] = kMeetingDayNames[std::size_t(h.dayOfWeek)];
    o["start_time"] = h.start;
    o["end_time"] = h.end;
    o["is_available"] = h.available;
    return o;
}

// Letters and digits are kept in lower case, and each run of other characters becomes one dash:
// "Intro: Harbor & Pine" with id 3 gives "intro-harbor-pine-3". A name without any such letter or
// digit gives "event-3". The id at the end keeps two event types with the same name apart.
std::string meetingSlug(const std::string& name, int id)
{
    std::string slug;
    for (char c : lower(name)) {
        // Plain ASCII ranges, so the bytes of accented or non-Latin letters count as separators. A
        // dash is not added at the start or after another dash.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            slug += c;
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return (slug.empty() ? std::string("event") : slug) + "-" + std::to_string(id);
}

struct MeetingSeedText {
    const char* title;
    const char* description;
    const char* zone;
};

// addSeedMeeting walks these in a cycle by its running number. The zone is used there without the
// check of meetingZone, so a new row needs a valid time zone id.
constexpr std::array<MeetingSeedText, 9> kMeetingSeeds { {
    { "Quarterly Supplier Review", "Prices for the teak garden range and delivery windows.", "Asia/Kolkata" },
    { "Kickoff with Lisbon Showroom", "Stand layout for the trade fair.", "Europe/Lisbon" },
    { "Cast-iron Cookware Demo", "Live demo of the new skillets.", "America/New_York" },
    { "Linen Bedding Forecast", "", "Europe/London" },
    { "Warehouse Capacity Check", "Pallet space before the holiday rush.", "UTC" },
    { "Partner Onboarding", "Walk Bayfront through the price lists.", "America/Los_Angeles" },
    { "Catalogue Photo Shoot Plan", "Shot list and models.", "Australia/Lord_Howe" },
    { "Invoice Dispute Call", "Order 4411, damaged crates.", "Asia/Tokyo" },
    { "Intro: Harbor & Pine", "Booked through the public link.", "Asia/Kolkata" },
} };

constexpr std::array<const char*, 6> kMeetingGuests { "amelia.hart@northwind.example", "kenji.sato@tokai.example",
    "ines.moreau@lisbonhome.example", "rafael.souza@verdeliving.example", "olga.ivanova@baltic.example",
    "sam.taylor@coastal.example" };

// Apart from the ids taken from the counter, everything is derived from the arguments, mostly from
// `n` by remainders. The same calls in the same order therefore give the same meetings, and
// changing a remainder shifts the data of many rows.
void addSeedMeeting(MeetingTables& t, int business, int organizer, int n, const QDateTime& start, int minutes)
{
    const MeetingSeedText& s = kMeetingSeeds[std::size_t(n) % kMeetingSeeds.size()];
    const QTimeZone zone(QByteArray(s.zone));
    const QDateTime end = start.addSecs(qint64(minutes) * 60);
    const QDateTime wall = start.toTimeZone(zone);
    StoredMeeting m;
    m.id = t.nextMeeting++;
    m.business = business;
    m.organizer = organizer;
    json::object& f = m.fields;
    // How often the texts have been used before: for n = 10 the text index is 1 and the round is
    // 1, so the title becomes "Kickoff with Lisbon Showroom #2". The first round has no number.
    const int round = n / int(kMeetingSeeds.size());
    std::string title = round == 0 ? s.title : std::string(s.title) + " #" + std::to_string(round + 1);
    // The latest of business 1 has a long title, as users write some.
    if (business == 1 && n == 44)
        title += " and a follow-up with their buying team and logistics lead";
    const bool byLink = n % 4 == 3;
    f["internal_name"] = title;
    f["event_title"] = title;
    f["summary"] = title;
    f["description"] = s.description;
    json::array guests;
    // One to three guests, taken in a cycle: n = 5 gives three, at positions 5, 0 and 1.
    for (int g = 0; g <= n % 3; ++g)
        guests.push_back(json::value(kMeetingGuests[std::size_t(n + g) % kMeetingGuests.size()]));
    f["attendees"] = std::move(guests);
    f["time_duration"] = minutes;
    f["time_zone"] = s.zone;
    // The offset is taken at the start instant, so a zone with summer time shows the offset valid
    // on that day. For Asia/Kolkata 19800 seconds give 5 hours and 30 minutes, "(GMT+5:30)". A
    // negative offset brings its own minus sign with the hours, so just the plus is added, and
    // std::abs keeps a second minus out of the minutes.
    const int offset = zone.offsetFromUtc(start);
    f["time_zone_gmt"] = QStringLiteral("(GMT%1%2:%3)")
                             .arg(offset >= 0 ? QStringLiteral("+") : QString())
                             .arg(offset / 3600)
                             .arg(std::abs(offset % 3600) / 60, 2, 10, QLatin1Char('0'))
                             .toStdString();
    f["meeting_date"] = start.toUTC().date().toString(Qt::ISODate).toStdString();
    // The C locale keeps AM and PM the same whatever the language of the machine.
    const QLocale c = QLocale::c();
    // Both ends are shown as wall times of the meeting's zone. The first seed meeting starts at
    // 09:00 UTC and lasts 30 minutes, which in Asia/Kolkata reads "02:30 PM - 03:00 PM".
    f["meeting_slot"] = (c.toString(wall.time(), QStringLiteral("hh:mm AP")) + QStringLiteral(" - ")
        + c.toString(end.toTimeZone(zone).time(), QStringLiteral("hh:mm AP")))
                            .toStdString();
    f["start"] = meetingIsoZ(start);
    f["end"] = meetingIsoZ(end);
    // The cancelled test comes first, so where both remainders match, as for n = 16, the meeting
    // is CANCELLED and not COMPLETED.
    f["status"] = n % 11 == 5 ? "CANCELLED" : (n % 7 == 2 ? "COMPLETED" : "SCHEDULED");
    // Derived from the meeting id in the same way as in createMeeting, so seeded and created
    // meetings have ids of one pattern: meeting 1 gets "evt7919".
    f["google_event_id"] = "evt" + std::to_string(m.id * 7919);
    f["google_event_link"] = "https://calendar.google.com/event?eid=evt" + std::to_string(m.id * 7919);
    f["google_meet_link"] = "https://meet.google.com/kst-" + std::to_string(1000 + m.id);
    // Three to eleven days before the start, and the update below follows zero to four hours
    // later. Since listMeetings sorts by `created_on`, this offset also shapes the order of the
    // seeded list.
    const QDateTime created = start.addDays(-(3 + n % 9));
    f["created_on"] = meetingIsoZ(created);
    f["updated_at"] = meetingIsoZ(created.addSecs(3600 * (n % 5)));
    f["schedule_by_link"] = byLink;
    f["location"] = "";
    f["partner"] = nullptr;
    // Every fifth meeting is tied to a contact, the first at n = 1 with `model_id` "2". The id is
    // kept as text, as applyMeetingBody does for ids that arrive as numbers.
    f["model_name"] = n % 5 == 1 ? "contact" : "";
    f["model_id"] = n % 5 == 1 ? std::to_string(1 + n) : "";
    t.meetings.push_back(std::move(m));
}

void seedMeetings(StoreData& data, const SeedFiles&)
{
    MeetingTables& t = data.table<MeetingTables>();
    // Empties the table and puts the counters back to 1, so seeding again gives the same ids
    // instead of a second set of rows.
    t = MeetingTables();
    // Around a fixed day, so the seed is the same on every start.
    const QDateTime base = QDateTime(QDate(2025, 3, 3), QTime(9, 0), QTimeZone(QByteArrayLiteral("UTC")));
    for (int n = 0; n < 45; ++n) {
        // One meeting every three days, from 11 February 2025 (n = 0) to 23 June 2025 (n = 44), so
        // the dates lie on both sides of the spring clock changes. The time of day moves in half
        // hours from 09:00 to 12:30 UTC.
        const QDateTime start = base.addDays(n * 3 - 20).addSecs(qint64((n % 8) * 30) * 60);
        // The organizers rotate through users 1 to 3. Out of six meetings four last 30 minutes,
        // one 60 and one 45.
        addSeedMeeting(t, 1, 1 + n % 3, n, start, n % 6 == 4 ? 60 : (n % 6 == 5 ? 45 : 30));
    }
    for (int n = 0; n < 3; ++n)
        addSeedMeeting(t, 2, 5, n, base.addDays(n * 2), 30);

    struct SeedType {
        int owner;
        const char* name;
        int duration;
        const char* description;
        const char* color;
    };
    const SeedType types[] = {
        { 1, "30 Minute Intro", 30, "A first call with a new buyer.", "#4CAF50" },
        { 1, "Product Demo", 60, "Walk through the catalogue.", "#2197F3" },
        { 1, "Quick Check-in", 15, "", "#ff9800" },
        { 2, "Supplier Call", 45, "Terms and delivery.", "#9C27B0" },
        { 5, "Site Survey", 60, "Roof and panel survey.", "#E91E63" },
    };
    for (const SeedType& s : types) {
        StoredEventType e;
        e.id = t.nextEventType++;
        e.owner = s.owner;
        e.fields["name"] = s.name;
        // The slug contains the id, so the id has to be assigned first.
        e.fields["slug"] = meetingSlug(s.name, e.id);
        e.fields["duration"] = s.duration;
        e.fields["description"] = s.description;
        e.fields["color"] = s.color;
        e.fields["location_type"] = "google_meet";
        e.fields["max_days_in_future"] = 60;
        e.fields["min_notice_hours"] = 4;
        t.eventTypes.push_back(std::move(e));
    }
    // Seven rows for each of users 1 to 6, with no row missing for a day off: Saturday and Sunday
    // exist with `available` false. updateWorkingHours changes existing rows and adds none, so a
    // user without rows here has no hours to edit. Tuesday carries seconds in its start, which
    // gives both time forms in the data.
    for (int user = 1; user <= 6; ++user)
        for (int day = 0; day < 7; ++day)
            t.hours.push_back(
                StoredHours { t.nextHours++, user, day, day == 1 ? "09:00:00" : "09:00", "17:00", day < 5 });
}

// The connection is looked up for the bearer, not for the business, so a colleague's connected
// account does not count.
bool meetingCalendarConnected(const Exchange& ex)
{
    return gmailConnected(ex.ctx.store, ex.me().id);
}

// A missing parameter and an empty one give the same empty text, so callers treat both as not
// given.
std::string meetingQuery(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

void listMeetings(Exchange& ex)
{
    const std::string needle = lower(meetingQuery(ex, "search"));
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const MeetingTables* t = data.findTable<MeetingTables>();
        if (!t)
            return out;
        // Pointers into the table, valid only inside this callback; the rows are turned into JSON
        // before it returns.
        std::vector<const StoredMeeting*> found;
        for (const StoredMeeting& m : t->meetings) {
            if (m.business != ex.me().business)
                continue;
            if (!needle.empty()) {
                // The line breaks between the parts keep a search from matching across the end of
                // one and the start of the next. The organizer's name is looked up at search time,
                // so a renamed user is found by the current name.
                const std::string hay = lower(jsonText(m.fields, "event_title") + "\n"
                    + jsonText(m.fields, "description") + "\n" + meetingUserName(data, m.organizer));
                if (hay.find(needle) == std::string::npos)
                    continue;
            }
            found.push_back(&m);
        }
        // Newest first.
        std::stable_sort(found.begin(), found.end(), [](const StoredMeeting* a, const StoredMeeting* b) {
            // The times are compared as texts, which gives time order as long as they are written
            // in one form. Equal times fall back to the higher id first.
            const std::string ca = jsonText(a->fields, "created_on"), cb = jsonText(b->fields, "created_on");
            return ca != cb ? ca > cb : a->id > b->id;
        });
        for (const StoredMeeting* m : found)
            out.push_back(meetingJson(data, *m));
        return out;
    });
    paged(ex, rows);
}

// The `message` shape of the meeting, event-type and working-hours answers, for errors and
// successes alike; 403 and the "Not found." answers go through sendDetail.
void sendMeetingMessage(httplib::Response& res, int status, const std::string& message)
{
    json::object o;
    o["message"] = message;
    sendJson(res, status, o);
}

// The fields a create or an update may set; a message when the body is unusable.
std::string applyMeetingBody(const json::object& body, json::object& f, bool creating)
{
    const json::value* attendees = body.if_contains("attendees");
    // Creation needs attendees. An update without the key keeps the stored ones, but a key that is
    // present has to hold a non-empty array, so an update cannot clear them.
    if (creating || attendees) {
        if (!attendees || !attendees->is_array() || attendees->get_array().empty())
            return "At least one attendee is required";
        for (const json::value& a : attendees->get_array())
            if (!a.is_string() || a.get_string().empty())
                return "Attendees must be e-mail addresses";
    }
    const json::value* zone = body.if_contains("time_zone");
    // The body's zone, else the one already in `f`. On creation `f` has none yet, so leaving the
    // zone out ends as "Invalid timezone".
    std::string zoneId = zone && zone->is_string() ? std::string(zone->get_string()) : jsonText(f, "time_zone");
    const QTimeZone qz = meetingZone(zoneId);
    if (!qz.isValid())
        return "Invalid timezone";
    // A wall time from the body is read in the zone chosen above: "2025-07-01T10:00:00" in
    // Europe/Lisbon is 09:00 UTC. When the body has no start, the stored UTC text is used, so
    // changing just the zone does not move the meeting.
    QDateTime start = meetingInstant(body.contains("start") && body.at("start").is_string()
            ? std::string(body.at("start").get_string())
            : jsonText(f, "start"),
        qz);
    QDateTime end
        = meetingInstant(body.contains("end") && body.at("end").is_string() ? std::string(body.at("end").get_string())
                                                                            : jsonText(f, "end"),
            qz);
    // The pair is tested after filling gaps from the stored meeting, so moving only the start past
    // the stored end is refused. Equal start and end are refused too.
    if (!start.isValid() || !end.isValid() || end <= start)
        return "Invalid start or end";
    // The last check before `f` is written, so a returned message means `f` is unchanged. It is
    // also what makes the plain dereference of jsonInt further down valid; keep the two together.
    if (const json::value* d = body.if_contains("time_duration"); d && !jsonInt(*d))
        return "time_duration must be a whole number";
    // The list limits what a body can set: keys such as `status`, `google_event_id` or `partner`
    // are ignored. A listed key with a value that is not a string is skipped without an error, and
    // the stored value stays.
    for (const char* key : { "internal_name", "event_title", "summary", "description", "time_zone_gmt", "meeting_date",
             "meeting_slot", "location", "scheduling_title", "model_name" })
        if (const json::value* v = body.if_contains(key); v && v->is_string())
            f[key] = *v;
    // A number is stored as text, 12 as "12", so the stored type stays the same. Other types are
    // ignored.
    if (const json::value* v = body.if_contains("model_id"); v && (v->is_string() || v->is_int64()))
        f["model_id"] = v->is_string() ? std::string(v->get_string()) : std::to_string(v->get_int64());
    if (attendees)
        f["attendees"] = *attendees;
    if (const json::value* d = body.if_contains("time_duration"))
        f["time_duration"] = *jsonInt(*d);
    if (const json::value* c = body.if_contains("cancel_reschedule"); c && c->is_bool())
        f["cancel_reschedule"] = c->get_bool();
    // Zone, start and end are written on every success, also when they came from `f`. Whatever
    // offset the body used, the stored times end in Z, which the readers that pass no zone depend
    // on.
    f["time_zone"] = zoneId;
    f["start"] = meetingIsoZ(start);
    f["end"] = meetingIsoZ(end);
    return {};
}

void createMeeting(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Tested before the content of the body, so a bearer without a calendar gets this message even
    // when the body is wrong too.
    if (!meetingCalendarConnected(ex)) {
        sendMeetingMessage(ex.res, 400, "Connect your Google calendar first");
        return;
    }
    StoredMeeting m;
    m.business = ex.me().business;
    m.organizer = ex.me().id; // never the body's
    // applyMeetingBody does not touch these three keys, so their values hold whatever the body
    // contains.
    m.fields["status"] = "SCHEDULED";
    m.fields["schedule_by_link"] = false;
    m.fields["partner"] = nullptr;
    const std::string problem = applyMeetingBody(*body, m.fields, true);
    if (!problem.empty()) {
        sendMeetingMessage(ex.res, 400, problem);
        return;
    }
    ex.ctx.store.write([&](StoreData& data) {
        MeetingTables& t = data.table<MeetingTables>();
        // The id is taken inside the write, together with the step of the counter, so no two
        // meetings share one; a refused request uses up no id. The Google values need the id and
        // are filled in after it.
        m.id = t.nextMeeting++;
        m.fields["created_on"] = isoTime(nowMicros());
        m.fields["updated_at"] = isoTime(nowMicros());
        m.fields["google_event_id"] = "evt" + std::to_string(m.id * 7919);
        m.fields["google_meet_link"] = "https://meet.google.com/kst-" + std::to_string(1000 + m.id);
        t.meetings.push_back(m);
        json::object o;
        o["message"] = "Meeting created successfully";
        // Answered from inside the callback because meetingJson needs the store to look up the
        // organizer's name and e-mail.
        o["meeting"] = meetingJson(data, m);
        sendJson(ex.res, 201, o);
        return true;
    });
}

// Staff change every meeting of the business, a partner its own.
bool mayChangeMeeting(const StoreData& data, const User& me, const StoredMeeting& m)
{
    // Looks only at the organizer and the role. The business is not compared here, so callers have
    // to match it first, as updateMeeting and bulkDeleteMeetings do.
    return m.organizer == me.id || !isPartnerUser(data, me);
}

void refuseMeeting(httplib::Response& res)
{
    sendDetail(res, 403, "You do not have permission to perform this action.");
}

void updateMeeting(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = ex.intParam("id");
    ex.ctx.store.write([&](StoreData& data) {
        // A meeting of another business does not match and ends in the 404 below. The 403 appears
        // just for a meeting of the bearer's own business that a partner does not organise.
        for (StoredMeeting& m : data.table<MeetingTables>().meetings)
            if (id && m.id == *id && m.business == ex.me().business) {
                if (!mayChangeMeeting(data, ex.me(), m)) {
                    refuseMeeting(ex.res);
                    return false;
                }
                // The body is applied to a copy that replaces the stored fields after it has
                // passed. On a problem the stored meeting keeps its values and its `updated_at`.
                json::object f = m.fields;
                const std::string problem = applyMeetingBody(*body, f, false);
                if (!problem.empty()) {
                    sendMeetingMessage(ex.res, 400, problem);
                    return false;
                }
                f["updated_at"] = isoTime(nowMicros());
                m.fields = std::move(f);
                json::object o;
                o["message"] = "Meeting updated successfully";
                o["meeting"] = meetingJson(data, m);
                sendJson(ex.res, 200, o);
                return true;
            }
        sendDetail(ex.res, 404, "Not found.");
        return false;
    });
}

void bulkDeleteMeetings(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* ids = body->if_contains("id__in");
    if (!ids || !ids->is_array() || ids->get_array().empty()) {
        sendMeetingMessage(ex.res, 400, "id__in must be a non-empty list of ids");
        return;
    }
    // Parsed in full before the write, so one malformed id refuses the request.
    std::vector<int> wanted;
    for (const json::value& v : ids->get_array()) {
        const auto id = jsonId(v);
        if (!id) {
            sendMeetingMessage(ex.res, 400, "id__in must be a non-empty list of ids");
            return;
        }
        wanted.push_back(*id);
    }
    // All or nothing: a foreign or unknown id deletes nothing, nor does one
    // the bearer may not change.
    const int deleted = ex.ctx.store.write([&](StoreData& data) {
        auto& rows = data.table<MeetingTables>().meetings;
        // Every id is checked before anything is erased, and the first one that fails decides the
        // answer: -1 for not found in this business, -2 for not allowed. Erasing within this loop
        // would break the all-or-nothing rule.
        for (int id : wanted) {
            const auto it = std::find_if(rows.begin(), rows.end(),
                [&](const StoredMeeting& m) { return m.id == id && m.business == ex.me().business; });
            if (it == rows.end())
                return -1;
            if (!mayChangeMeeting(data, ex.me(), *it))
                return -2;
        }
        const auto before = rows.size();
        // Matching by id alone is enough here, as each wanted id was just found in the bearer's
        // business and ids come from one counter. An id given twice is erased once, so 4, 4
        // reports one deleted meeting.
        std::erase_if(rows,
            [&](const StoredMeeting& m) { return std::find(wanted.begin(), wanted.end(), m.id) != wanted.end(); });
        return int(before - rows.size());
    });
    // Has to come before the test for below zero, which would otherwise turn the refusal into a
    // 404.
    if (deleted == -2) {
        refuseMeeting(ex.res);
        return;
    }
    if (deleted < 0) {
        sendMeetingMessage(ex.res, 404, "Some meetings were not found");
        return;
    }
    json::object o;
    o["message"] = std::to_string(deleted) + (deleted == 1 ? " meeting deleted" : " meetings deleted");
    o["deleted"] = deleted;
    sendJson(ex.res, 200, o);
}

// The slots request reports its errors under `error`, unlike the `message` of the other handlers
// here.
void sendSlotError(httplib::Response& res, const char* error)
{
    json::object o;
    o["error"] = error;
    sendJson(res, 400, o);
}

QTime meetingHoursTime(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    // Tries the form with seconds first, then the one without. A text that fits neither gives an
    // invalid QTime, which callers test for.
    QTime at = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    return at.isValid() ? at : QTime::fromString(t, QStringLiteral("HH:mm"));
}

void calendarSlots(Exchange& ex)
{
    const std::string zoneId = meetingQuery(ex, "timezone");
    const QTimeZone zone = meetingZone(zoneId);
    if (!zone.isValid()) {
        sendSlotError(ex.res, "Invalid timezone");
        return;
    }
    const QDate day = QDate::fromString(QString::fromStdString(meetingQuery(ex, "date")), Qt::ISODate);
    if (!day.isValid()) {
        sendSlotError(ex.res, "Invalid date");
        return;
    }
    if (!meetingCalendarConnected(ex)) {
        sendSlotError(ex.res, "Google calendar not connected");
        return;
    }
    const json::array windows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const MeetingTables* t = data.findTable<MeetingTables>();
        if (!t)
            return out;
        const StoredHours* hours = nullptr;
        // Qt counts Monday as 1 and the table as 0, hence the minus one: 3 March 2025 is a Monday,
        // dayOfWeek 1, row 0.
        for (const StoredHours& h : t->hours)
            if (h.owner == ex.me().id && h.dayOfWeek == day.dayOfWeek() - 1)
                hours = &h;
        // No row or a day off is not an error: the answer is 200 with no windows. The same goes
        // for hours that cannot be read or do not end after they start.
        if (!hours || !hours->available)
            return out;
        const QTime from = meetingHoursTime(hours->start), to = meetingHoursTime(hours->end);
        if (!from.isValid() || !to.isValid() || to <= from)
            return out;
        // The stored hours are wall times and are placed on the asked day in the asked zone: 09:00
        // to 17:00 in Asia/Kolkata is the window 03:30 to 11:30 UTC. From here on everything is
        // compared in UTC.
        std::vector<std::pair<QDateTime, QDateTime>> free { { QDateTime(day, from, zone).toUTC(),
            QDateTime(day, to, zone).toUTC() } };
        for (const StoredMeeting& m : t->meetings) {
            // Only meetings the bearer organises take time away; those of colleagues do not.
            // Cancelled ones give their time back.
            if (m.organizer != ex.me().id || jsonText(m.fields, "status") == "CANCELLED")
                continue;
            const QDateTime bs = meetingInstant(jsonText(m.fields, "start"), QTimeZone());
            const QDateTime be = meetingInstant(jsonText(m.fields, "end"), QTimeZone());
            if (!bs.isValid() || !be.isValid())
                continue;
            // Cuts one meeting out of every window left so far. From 03:30 to 11:30, a meeting
            // from 05:00 to 05:30 leaves 03:30 to 05:00 and 05:30 to 11:30; one that covers a
            // window leaves nothing of it. The parts go in from left to right, so the windows stay
            // in time order without sorting.
            std::vector<std::pair<QDateTime, QDateTime>> next;
            for (const auto& [a, b] : free) {
                // Touching is not overlapping: a meeting that ends just when the window starts, or
                // starts just when it ends, leaves it whole.
                if (be <= a || bs >= b) {
                    next.push_back({ a, b });
                    continue;
                }
                // The strict comparisons here and below keep windows of zero length out when a
                // meeting shares an edge with the window.
                if (bs > a)
                    next.push_back({ a, bs });
                if (be < b)
                    next.push_back({ be, b });
            }
            // Replaced after the inner loop, as changing `free` while it is being walked would
            // invalidate the iteration.
            free = std::move(next);
        }
        for (const auto& [a, b] : free) {
            json::object w;
            w["free_from"] = meetingIsoZ(a);
            w["free_to"] = meetingIsoZ(b);
            out.push_back(std::move(w));
        }
        return out;
    });
    json::object o;
    o["date"] = day.toString(Qt::ISODate).toStdString();
    o["timezone"] = zoneId;
    // Counts the free windows, whatever their length, and not appointments that would fit into
    // them.
    o["total_slots"] = windows.size();
    o["free_slots"] = windows;
    sendJson(ex.res, 200, o);
}

// What an event-type body sets; a message when it is unusable.
std::string applyEventTypeBody(const json::object& body, json::object& f)
{
    // Create and update share these rules, so an update has to send the name, the colour and all
    // three numbers again. It is not a partial change as for meetings.
    const std::string name = jsonText(body, "name");
    if (name.find_first_not_of(" \t\r\n") == std::string::npos)
        return "Name is required";
    // Zero passes for the notice and the days ahead; the duration is held to more than zero below.
    // That test and the later dereferences rely on this loop having proved that the keys exist and
    // are whole numbers.
    for (const char* key : { "duration", "max_days_in_future", "min_notice_hours" }) {
        const json::value* v = body.if_contains(key);
        if (!v || !jsonInt(*v) || *jsonInt(*v) < 0)
            return std::string(key) + " must be a whole number";
    }
    if (*jsonInt(body.at("duration")) <= 0)
        return "duration must be above 0";
    const std::string color = jsonText(body, "color");
    // Seven characters with the digits searched from position 1, so "#4CAF50" passes, while the
    // short form "#fff" and names such as "red" do not.
    if (color.size() != 7 || color[0] != '#'
        || color.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return "color must be a # and six hexadecimal digits";
    // All checks are done by now, so a returned message means nothing in `f` was changed.
    f["name"] = name;
    f["duration"] = *jsonInt(body.at("duration"));
    f["description"] = jsonText(body, "description");
    f["color"] = color;
    // An empty or missing location type falls back to the value the seed uses.
    f["location_type"] = jsonText(body, "location_type").empty() ? "google_meet" : jsonText(body, "location_type");
    f["max_days_in_future"] = *jsonInt(body.at("max_days_in_future"));
    f["min_notice_hours"] = *jsonInt(body.at("min_notice_hours"));
    return {};
}

void listEventTypes(Exchange& ex)
{
    sendJson(ex.res, 200, ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        // The bearer's own event types in the order they were added, as a plain array without
        // paging. Without a table the array is empty.
        if (const MeetingTables* t = data.findTable<MeetingTables>())
            for (const StoredEventType& e : t->eventTypes)
                if (e.owner == ex.me().id)
                    out.push_back(eventTypeJson(e));
        return out;
    }));
}

void createEventType(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    StoredEventType e;
    e.owner = ex.me().id;
    const std::string problem = applyEventTypeBody(*body, e.fields);
    if (!problem.empty()) {
        sendMeetingMessage(ex.res, 400, problem);
        return;
    }
    ex.ctx.store.write([&](StoreData& data) {
        MeetingTables& t = data.table<MeetingTables>();
        e.id = t.nextEventType++;
        // The slug needs the id from the counter, so it is made inside the write and after the
        // validation.
        e.fields["slug"] = meetingSlug(jsonText(e.fields, "name"), e.id);
        t.eventTypes.push_back(e);
        sendJson(ex.res, 201, eventTypeJson(e));
        return true;
    });
}

void updateEventType(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = ex.intParam("id");
    ex.ctx.store.write([&](StoreData& data) {
        for (StoredEventType& e : data.table<MeetingTables>().eventTypes)
            if (id && e.id == *id && e.owner == ex.me().id) {
                // The slug is not among the keys applyEventTypeBody sets, so the copy keeps it: a
                // renamed event type stays under the slug it was created with.
                json::object f = e.fields;
                const std::string problem = applyEventTypeBody(*body, f);
                if (!problem.empty()) {
                    sendMeetingMessage(ex.res, 400, problem);
                    return false;
                }
                e.fields = std::move(f);
                sendJson(ex.res, 200, eventTypeJson(e));
                return true;
            }
        sendDetail(ex.res, 404, "Not found.");
        return false;
    });
}

void deleteEventType(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        // The count of erased rows tells whether there was a match. Another user's id erases
        // nothing and is answered as not found.
        return std::erase_if(data.table<MeetingTables>().eventTypes, [&](const StoredEventType& e) {
            return id && e.id == *id && e.owner == ex.me().id;
        }) > 0;
    });
    if (!removed) {
        sendDetail(ex.res, 404, "Not found.");
        return;
    }
    sendMeetingMessage(ex.res, 200, "Event type deleted successfully");
}

void listWorkingHours(Exchange& ex)
{
    sendJson(ex.res, 200, ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const MeetingTables* t = data.findTable<MeetingTables>())
            for (const StoredHours& h : t->hours)
                if (h.owner == ex.me().id)
                    out.push_back(hoursJson(h));
        return out;
    }));
}

void updateWorkingHours(Exchange& ex)
{
    // Finds the row by its owner and reads the body in one step. As in the lists' addRecords, an
    // empty result means the handler stops without answering itself.
    const auto body
        = bodyOfFoundRow(ex, &MeetingTables::hours, [&](const StoredHours& h) { return h.owner == ex.me().id; });
    if (!body)
        return;
    const auto id = ex.intParam("id");
    const std::string start = jsonText(*body, "start_time"), end = jsonText(*body, "end_time");
    const json::value* available = body->if_contains("is_available");
    const QTime from = meetingHoursTime(start), to = meetingHoursTime(end);
    // All three values are needed in every update, and a day off must still carry two readable
    // times. The presence test of `available` comes before its type test, which dereferences it.
    if (!from.isValid() || !to.isValid() || !available || !available->is_bool()) {
        sendMeetingMessage(ex.res, 400, "start_time, end_time and is_available are required");
        return;
    }
    // The order of the times matters just for an available day; a day off may keep any pair of
    // valid times. calendarSlots tests `available` before it reads the hours, so such a pair is
    // not used.
    if (available->get_bool() && to <= from) {
        sendMeetingMessage(ex.res, 400, "End time must be after start time");
        return;
    }
    ex.ctx.store.write([&](StoreData& data) {
        for (StoredHours& h : data.table<MeetingTables>().hours)
            if (id && h.id == *id && h.owner == ex.me().id) {
                // Stored as sent, with or without seconds, which is why the reader accepts both
                // forms.
                h.start = start;
                h.end = end;
                h.available = available->get_bool();
                sendMeetingMessage(ex.res, 200, "Working hours updated");
                return true;
            }
        // Reached when the row is no longer there at the time of the write, although it was found
        // above.
        sendDetail(ex.res, 404, "Not found.");
        return false;
    });
}

void installMeetingRoutes(Router& router, Context&)
{
    router.get("/meetings/", Access::Bearer, listMeetings);
    router.post("/meetings/", Access::Bearer, createMeeting);
    router.put("/meetings/{id:int}/", Access::Bearer, updateMeeting);
    // Meetings are deleted through this one route with ids in the body; there is no route that
    // deletes a meeting by an id in the path.
    router.del("/meetings/bulk_delete/", Access::Bearer, bulkDeleteMeetings);
    router.get("/google/calendar/slots/", Access::Bearer, calendarSlots);
    router.get("/event-types/", Access::Bearer, listEventTypes);
    router.post("/event-types/", Access::Bearer, createEventType);
    router.put("/event-types/{id:int}/", Access::Bearer, updateEventType);
    router.del("/event-types/{id:int}/", Access::Bearer, deleteEventType);
    router.get("/working-hours/", Access::Bearer, listWorkingHours);
    router.put("/working-hours/{id:int}/", Access::Bearer, updateWorkingHours);
}

} // namespace

// Besides the seeder and the routes, this hands over keptTable for MeetingTables, so the type
// passed here has to be the one the handlers use with the store.
Feature meetingFeature()
{
    return { "meetings", &seedMeetings, &installMeetingRoutes, keptTable<MeetingTables>() };
}

} // namespace devserver
