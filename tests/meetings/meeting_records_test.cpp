// The meeting records read from and written to the server's JSON.

#include "models/meeting/meeting_model.h"

#include <gtest/gtest.h>

namespace {

// Checks how the meeting records turn JSON into values and back, and above all which faults a
// reader forgives. Small literals are parsed and handed to fromJson or fromBytes, whose result is
// empty when the input is refused. Strictness differs by record: a page of meetings drops a bad
// row and counts it, while a slot answer or a list of working hours fails as a whole. Written
// records are compared by their joined key names, which fixes both the set of keys and their
// order.
json::Object meetingRecordsObject(const char* text)
{
    // The text must be a JSON object, as value() has nothing to return otherwise. Literals that
    // are meant to be broken JSON go to fromBytes directly.
    return json::parseObject(QByteArray(text)).value();
}

// Joins the keys with commas in the order the object holds them, so {"id": 1, "name": "x"} gives
// "id,name". An empty object gives an empty string.
std::string meetingRecordsKeys(const json::Object& o)
{
    std::string out;
    for (const auto& m : o)
        out += (out.empty() ? "" : ",") + std::string(m.key());
    return out;
}

} // namespace

// An id is enough to read a meeting; the other fields fall back to empty values. Writing it still
// produces all 27 keys, so a field without a value is not left out of the output.
TEST(MeetingRecords, MeetingWithOnlyIdReadsDefaultsAndWritesAllKeys)
{
    const auto m = MeetingModel::fromJson(meetingRecordsObject(R"({"id": 12})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, 12);
    EXPECT_TRUE(m->eventTitle.isEmpty());
    EXPECT_TRUE(m->guests.isEmpty());
    EXPECT_FALSE(m->scheduleByLink);
    EXPECT_FALSE(m->business);
    const json::Object out = m->toJson();
    EXPECT_EQ(out.size(), 27u);
    EXPECT_EQ(meetingRecordsKeys(out),
        "id,internal_name,organizer,organizer_name,organizer_email,event_title,description,summary,attendees,"
        "time_duration,time_zone,time_zone_gmt,meeting_date,meeting_slot,start,end,status,computed_status,"
        "google_event_id,google_event_link,google_meet_link,created_on,updated_at,schedule_by_link,location,"
        "business,partner");
}

TEST(MeetingRecords, MeetingReadsAndRejects)
{
    // The guest count is compared only where the meeting reads; in the refused cases the 0 merely
    // fills the field.
    struct Case {
        const char* json;
        bool reads;
        int guests;
    };
    // Absent or null guests mean none, but a bare string in place of the list fails the meeting. A
    // numeric title is forgiven and so is an id written as text.
    const Case cases[] = {
        { R"({"id": 1, "attendees": null})", true, 0 },
        { R"({"id": 1, "attendees": ["a@x.io", "b@x.io"]})", true, 2 },
        // A guest of another kind is no guest; the others stay.
        { R"({"id": 1, "attendees": ["a@x.io", 4]})", true, 1 },
        { R"({"id": 1, "attendees": "a@x.io"})", false, 0 },
        { R"({"id": "1"})", true, 0 },
        // A duration of another kind is no 0 minutes: the meeting fails.
        { R"({"id": 1, "time_duration": "30"})", false, 0 },
        { R"({"id": 1, "event_title": 5})", true, 0 },
        { R"({"id": 1, "schedule_by_link": true, "business": {"id": 1}, "partner": 3})", true, 0 },
    };
    for (const Case& c : cases) {
        const auto m = MeetingModel::fromJson(meetingRecordsObject(c.json));
        EXPECT_EQ(bool(m), c.reads) << c.json;
        if (m) {
            EXPECT_EQ(m->guests.size(), c.guests) << c.json;
        }
    }
    const auto linked = MeetingModel::fromJson(
        meetingRecordsObject(R"({"id": 1, "schedule_by_link": true, "business": {"id": 1}, "partner": 3})"));
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->scheduleByLink);
    // Business and partner are kept as whatever JSON arrived, an object in one case and a number
    // in the other, and must be written back in the same form.
    EXPECT_EQ(json::serialize(linked->toJson().at("business")), QByteArray(R"({"id":1})"));
    EXPECT_EQ(json::serialize(linked->toJson().at("partner")), QByteArray("3"));
}

TEST(MeetingRecords, PageReadsCountAndRows)
{
    const auto page = MeetingPage::fromBytes(R"({"results": [{"id": 1}, {"id": 2}]})");
    ASSERT_TRUE(page);
    // The count is read from its key and not worked out from the rows: without the key it is 0
    // even though two meetings were read.
    EXPECT_EQ(page->count, 0);
    EXPECT_EQ(page->results.size(), 2);
    EXPECT_EQ(page->unreadable, 0);
    // A meeting that cannot be read is left out and counted, the one beside
    // it stays; an envelope of another kind fails the page.
    const auto some = MeetingPage::fromBytes(R"({"count": 3, "results": [{"id": 1, "time_duration": "30"}, 7,
        {"id": 2, "event_title": 5}]})");
    ASSERT_TRUE(some);
    // Of the three entries, the first fails on its duration and the 7 is no object, which makes
    // two unreadable. The third has a title of the wrong kind, reads with an empty one and stays.
    ASSERT_EQ(some->results.size(), 1);
    EXPECT_EQ(some->results.at(0).id, 2);
    EXPECT_TRUE(some->results.at(0).eventTitle.isEmpty());
    EXPECT_EQ(some->unreadable, 2);
    // A meeting of the page is opened by its id: one without a usable id is
    // left out and counted.
    const struct {
        const char* row;
        std::optional<qint64> id; // none: left out and counted
    } ids[] = {
        { R"({"id": 4, "event_title": "Intro"})", 4 },
        { R"({"id": "4", "event_title": "Intro"})", 4 },
        { R"({"event_title": "Intro"})", std::nullopt },
        { R"({"id": null, "event_title": "Intro"})", std::nullopt },
        { R"({"id": "x", "event_title": "Intro"})", std::nullopt },
        { R"({"id": true, "event_title": "Intro"})", std::nullopt },
        { R"({"id": 4.5, "event_title": "Intro"})", std::nullopt },
        { R"({"id": 0, "event_title": "Intro"})", std::nullopt },
        { R"({"id": null, "event_title": null, "status": null, "start": null})", std::nullopt },
    };
    for (const auto& [row, id] : ids) {
        SCOPED_TRACE(row);
        // Puts the row under test behind a good one, giving for example {"count": 2, "results":
        // [{"id": 1}, {"id": 4, ...}]}. The good row shows that a bad neighbour does not take it
        // along.
        const auto read = MeetingPage::fromBytes(QByteArray(R"({"count": 2, "results": [{"id": 1}, )") + row + "]}");
        ASSERT_TRUE(read);
        ASSERT_EQ(read->results.size(), id ? 2 : 1);
        EXPECT_EQ(read->results.front().id, 1) << "the meeting beside it stays";
        EXPECT_EQ(read->unreadable, id ? 0 : 1);
        if (id)
            EXPECT_EQ(read->results.back().id, *id);
    }
    // A missing count is accepted, but one of the wrong kind is not. The same goes for results
    // that are no list and for a body that is no JSON, such as an HTML error page.
    EXPECT_FALSE(MeetingPage::fromBytes(R"({"count": "2", "results": []})"));
    EXPECT_FALSE(MeetingPage::fromBytes(R"({"count": 2, "results": {"id": 1}})"));
    EXPECT_FALSE(MeetingPage::fromBytes("<html>"));
}

// Description alone may be absent; it then reads as empty and is still written. Leaving out the
// color, or giving the duration as text, fails the record.
TEST(MeetingRecords, EventTypeRequiresItsKeysButDescription)
{
    const char* full = R"({"id": 3, "name": "Intro", "slug": "intro", "duration": 30, "color": "#4CAF50",
        "location_type": "google_meet", "max_days_in_future": 60, "min_notice_hours": 4})";
    const auto t = MeetingTypeModel::fromJson(meetingRecordsObject(full));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->description.isEmpty());
    EXPECT_EQ(meetingRecordsKeys(t->toJson()),
        "id,name,slug,duration,description,color,location_type,max_days_in_future,min_notice_hours");
    EXPECT_FALSE(MeetingTypeModel::fromJson(meetingRecordsObject(
        R"({"id": 3, "name": "Intro", "slug": "intro", "duration": 30,
        "location_type": "google_meet", "max_days_in_future": 60, "min_notice_hours": 4})")));
    EXPECT_FALSE(MeetingTypeModel::fromJson(meetingRecordsObject(
        R"({"id": 3, "name": "Intro", "slug": "intro", "duration": "30", "color": "#4CAF50",
        "location_type": "google_meet", "max_days_in_future": 60, "min_notice_hours": 4})")));
}

TEST(MeetingRecords, SlotAnswerAndWindows)
{
    // A day with no free window is a valid answer, but the total must be there even when the list
    // is empty.
    const auto empty = TimeSlotModel::fromJson(
        meetingRecordsObject(R"({"date": "2025-03-10", "timezone": "UTC", "free_slots": [], "total_slots": 0})"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->freeSlots.isEmpty());
    EXPECT_FALSE(TimeSlotModel::fromJson(
        meetingRecordsObject(R"({"date": "2025-03-10", "timezone": "UTC", "free_slots": []})")));
    // One window with an unreadable time fails the whole answer; it is not skipped as a bad
    // meeting in a page would be.
    EXPECT_FALSE(TimeSlotModel::fromJson(meetingRecordsObject(R"({"date": "2025-03-10", "timezone": "UTC",
        "free_slots": [{"free_from": "soon", "free_to": "2025-03-10T10:00:00Z"}], "total_slots": 1})")));

    const auto w = FreeSlot::fromJson(
        meetingRecordsObject(R"({"free_from": "2025-03-10T09:00:00Z", "free_to": "2025-03-10T10:00:00+05:30"})"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->freeFrom.timeSpec(), Qt::UTC);
    EXPECT_EQ(w->freeTo.timeSpec(), Qt::UTC);
    // The offset is taken out when reading, so 10:00 at +05:30 becomes 04:30 UTC. Output has
    // milliseconds and a Z, whatever form came in.
    EXPECT_EQ(json::serialize(w->toJson()),
        QByteArray(R"({"free_from":"2025-03-10T09:00:00.000Z","free_to":"2025-03-10T04:30:00.000Z"})"));
    const auto local = FreeSlot::fromJson(
        meetingRecordsObject(R"({"free_from": "2025-03-10T09:00:00", "free_to": "2025-03-10T10:00:00"})"));
    ASSERT_TRUE(local);
    // A time without an offset is taken as local time and is not marked as UTC.
    EXPECT_EQ(local->freeFrom.timeSpec(), Qt::LocalTime);
}

TEST(MeetingRecords, WorkingHoursRowRequiresEveryKeyAndCopies)
{
    const auto row = AvailabilityModel::fromJson(meetingRecordsObject(
        R"({"id": 4, "day_of_week": 1, "day_name": "Tuesday", "start_time": "09:00", "end_time": "17:00:00",
        "is_available": true})"));
    ASSERT_TRUE(row);
    // An empty argument keeps the present value, so only the flag changes here. The times stay as
    // the text that was read, "09:00" and "17:00:00", without being brought to one format.
    const AvailabilityModel off = row->copyWith(std::nullopt, std::nullopt, false);
    EXPECT_FALSE(off.isAvailable);
    EXPECT_EQ(off.startTime, u"09:00");
    EXPECT_EQ(off.endTime, u"17:00:00");
    EXPECT_EQ(meetingRecordsKeys(off.toJson()), "id,day_of_week,day_name,start_time,end_time,is_available");
    EXPECT_FALSE(AvailabilityModel::fromJson(meetingRecordsObject(
        R"({"id": 4, "day_of_week": 1, "day_name": "Tuesday", "start_time": "09:00", "end_time": "17:00"})")));
    // A single incomplete row fails the entire list, so a caller never gets a week with days
    // missing because of a bad row.
    const auto list = readMeetingRecordList<AvailabilityModel>(R"([{"id": 4}])");
    EXPECT_FALSE(list);
}
