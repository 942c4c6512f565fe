// The meeting form's rules: the day's slot grid in a zone, free windows,
// zone labels, the two bodies and the display texts.

#include "models/meeting/meeting_schedule.h"

#include <gtest/gtest.h>

namespace ms = meeting_schedule;

namespace {

// An id the time zone database doesn't know gives an invalid zone rather than an error, so a test
// that depends on the zone's rules should check isValid() first, as the day grid test does.
QTimeZone scheduleZone(const char* id)
{
    return QTimeZone(QByteArray(id));
}

// The text needs its trailing Z. Without an offset Qt reads an ISO date as local time, and the
// toUTC() here would then shift it by the zone of the machine running the tests.
QDateTime scheduleUtc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// Joins the keys in the object's own iteration order, so the body tests that compare this string
// pin the order of the keys as well as their names. A key added, dropped or moved in a body
// changes the text.
std::string scheduleKeys(const json::Object& o)
{
    std::string out;
    for (const auto& m : o)
        out += (out.empty() ? "" : ",") + std::string(m.key());
    return out;
}

// Reads a text value only. Numbers such as organizer, time_duration and id are read with as_int64
// instead, so a field that changes from number to text shows up in these tests.
QString scheduleText(const json::Object& o, const char* key)
{
    return json::toQString(o.at(key).as_string());
}

} // namespace

// The number of slots follows from the real length of the day in its zone, not from 24 hours: 23
// hours hold 46 half-hour slots, 25 hours hold 50, and Lord Howe's 23.5 and 24.5 hours hold 47 and
// 49.
TEST(MeetingSchedule, DayGridCountsAndEnds)
{
    struct Case {
        const char* zone;
        QDate day;
        int minutes;
        int count;
        const char* first;
        const char* last;
    };
    // Only whole slots count. Lord Howe's 23.5 hour day has room for 23 slots of an hour and the
    // last half hour is dropped. After the jump from 02:00 to 02:30 the hours start on the half,
    // so the last slot is 10:30 PM to 11:30 PM and not one ending at midnight.
    const Case cases[] = {
        { "UTC", QDate(2025, 3, 10), 30, 48, "12:00 AM - 12:30 AM", "11:30 PM - 12:00 AM" },
        { "UTC", QDate(2025, 3, 10), 45, 32, "12:00 AM - 12:45 AM", "11:15 PM - 12:00 AM" },
        { "Asia/Kolkata", QDate(2025, 3, 16), 60, 24, "12:00 AM - 01:00 AM", "11:00 PM - 12:00 AM" },
        // The clocks go forward: 23 hours.
        { "America/New_York", QDate(2025, 3, 9), 30, 46, "12:00 AM - 12:30 AM", "11:30 PM - 12:00 AM" },
        { "Europe/London", QDate(2025, 3, 30), 30, 46, "12:00 AM - 12:30 AM", "11:30 PM - 12:00 AM" },
        // And back: 25 hours.
        { "America/New_York", QDate(2025, 11, 2), 30, 50, "12:00 AM - 12:30 AM", "11:30 PM - 12:00 AM" },
        { "Europe/London", QDate(2025, 10, 26), 30, 50, "12:00 AM - 12:30 AM", "11:30 PM - 12:00 AM" },
        // Lord Howe moves its clocks by half an hour.
        { "Australia/Lord_Howe", QDate(2025, 10, 5), 30, 47, "12:00 AM - 12:30 AM", "11:30 PM - 12:00 AM" },
        { "Australia/Lord_Howe", QDate(2025, 4, 6), 30, 49, "12:00 AM - 12:30 AM", "11:30 PM - 12:00 AM" },
        { "Australia/Lord_Howe", QDate(2025, 10, 5), 60, 23, "12:00 AM - 01:00 AM", "10:30 PM - 11:30 PM" },
    };
    for (const Case& c : cases) {
        const QTimeZone zone = scheduleZone(c.zone);
        // Stops the test here if the machine has no data for the zone, as the counts below would
        // otherwise fail for a reason that has nothing to do with the grid.
        ASSERT_TRUE(zone.isValid()) << c.zone;
        const QList<ms::Slot> grid = ms::dayGrid(c.day, c.minutes, zone);
        // Asserted rather than expected, because first() and last() below must not be called on an
        // empty list.
        ASSERT_EQ(grid.size(), c.count) << c.zone << " " << c.day.toString().toStdString();
        EXPECT_EQ(grid.first().label, QString::fromLatin1(c.first)) << c.zone;
        EXPECT_EQ(grid.last().label, QString::fromLatin1(c.last)) << c.zone;
        // A fresh grid starts out disabled. Slots become bookable only once a free window is laid
        // over them with enableWindow, or by gridFor, which is handed the windows.
        EXPECT_TRUE(ms::slotIsDisabled(grid.first().text()));
        // Compares instants, not labels, so a gap or an overlap at a clock change is caught. The
        // labels couldn't show it: on the 25 hour day 01:00 AM appears twice.
        for (qsizetype i = 1; i < grid.size(); ++i)
            EXPECT_EQ(grid.at(i).start, grid.at(i - 1).end);
    }
}

TEST(MeetingSchedule, DurationCodes)
{
    // Blanks around the code are ignored, a bare number counts as minutes, and zero or unreadable
    // input falls back to 30. The hour limit is exact: 35791394 * 60 = 2147483640 still fits a
    // 32-bit int, whose maximum is 2147483647, while one hour more gives 2147483700. The last case
    // matters because 222222276 * 60 would wrap round to the positive 448434672, so a test for a
    // negative result would miss it.
    const std::pair<const char*, int> cases[] = { { "30m", 30 }, { "1h", 60 }, { "2h", 120 }, { " 45m ", 45 },
        { "0m", 30 }, { "0h", 30 }, { "abc", 30 }, { "", 30 }, { "15", 15 }, { "35791394h", 2147483640 },
        // More hours than minutes can count: no length (multiplied, it overflowed).
        { "35791395h", 30 }, { "222222276h", 30 } };
    for (const auto& [code, minutes] : cases)
        EXPECT_EQ(ms::durationMinutes(QString::fromLatin1(code)), minutes) << code;
    // Ties the code to the grid: "1h" becomes 60 minutes, and a day of 24 hours then has 24 slots.
    EXPECT_EQ(
        ms::dayGrid(QDate(2025, 3, 10), ms::durationMinutes(QStringLiteral("1h")), scheduleZone("UTC")).size(), 24);

    const QStringList addPage { QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h") };
    // "60m" and "1h" are the same length, so the stored code adds no second choice. The next line
    // checks that the choice selected for it is then the list's own "1h".
    EXPECT_EQ(ms::durationChoices(addPage, QStringLiteral("60m")), addPage);
    EXPECT_EQ(ms::durationChoiceFor(addPage, QStringLiteral("60m")), u"1h");
    // A length the list lacks is put in by its duration, here between 30m and 1h, not at the end.
    // The form can then show a stored meeting's length without changing it.
    const QStringList with45 = ms::durationChoices(addPage, QStringLiteral("45m"));
    EXPECT_EQ(with45,
        (QStringList { QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("45m"), QStringLiteral("1h") }));
    EXPECT_EQ(ms::durationChoiceFor(with45, QStringLiteral("45m")), u"45m");
    EXPECT_EQ(ms::durationCodeLabel(QStringLiteral("45m")), u"45 Min");
    EXPECT_EQ(ms::durationCodeLabel(QStringLiteral("1h")), u"1 Hour");
    // An unreadable code must not turn up as a choice, even though durationMinutes would read it
    // as 30.
    EXPECT_EQ(ms::durationChoices(addPage, QStringLiteral("junk")), addPage);
}

TEST(MeetingSchedule, WindowsEnableSlotsByInstant)
{
    const QTimeZone utc = scheduleZone("UTC");
    struct Case {
        const char* from;
        const char* to;
        QStringList enabled;
    };
    // A slot is enabled only if it lies wholly inside the window: from 09:10 the first one is
    // 09:30, and 09:10 to 09:50 holds none. The end has one second of slack, so a window ending at
    // 10:59:59 still enables the slot up to 11:00, while one ending at 09:29:58, two seconds
    // short, does not enable 09:00 to 09:30.
    const Case cases[] = {
        { "2025-03-10T09:00:00Z", "2025-03-10T11:00:00Z",
            { "09:00 AM - 09:30 AM", "09:30 AM - 10:00 AM", "10:00 AM - 10:30 AM", "10:30 AM - 11:00 AM" } },
        // Off the grid lines: every whole slot inside the window.
        { "2025-03-10T09:10:00Z", "2025-03-10T10:00:00Z", { "09:30 AM - 10:00 AM" } },
        { "2025-03-10T09:15:00Z", "2025-03-10T11:05:00Z",
            { "09:30 AM - 10:00 AM", "10:00 AM - 10:30 AM", "10:30 AM - 11:00 AM" } },
        { "2025-03-10T09:10:00Z", "2025-03-10T09:50:00Z", {} },
        { "2025-03-10T09:00:00Z", "2025-03-10T10:59:59Z",
            { "09:00 AM - 09:30 AM", "09:30 AM - 10:00 AM", "10:00 AM - 10:30 AM", "10:30 AM - 11:00 AM" } },
        { "2025-03-10T09:00:00Z", "2025-03-10T09:29:58Z", {} },
    };
    for (const Case& c : cases) {
        // enableWindow marks the slots in place, so each case needs a new grid or it would inherit
        // the slots enabled by the case before.
        QList<ms::Slot> grid = ms::dayGrid(QDate(2025, 3, 10), 30, utc);
        ms::enableWindow(grid, FreeSlot { scheduleUtc(c.from), scheduleUtc(c.to) }, 30, utc);
        QStringList enabled;
        for (const ms::Slot& s : grid)
            if (s.enabled)
                enabled << s.text();
        EXPECT_EQ(enabled, c.enabled) << c.from << " " << c.to;
    }

    // A wall time without offset is read in the zone asked for.
    const QTimeZone kolkata = scheduleZone("Asia/Kolkata");
    // Parsed without an offset, these times carry no zone of their own. In Kolkata 09:00 is 03:30
    // UTC, and the instant below, 04:00 UTC, is 09:30 there, so the two windows must enable two
    // neighbouring slots.
    const FreeSlot wall { QDateTime::fromString(QStringLiteral("2025-03-16T09:00:00"), Qt::ISODate),
        QDateTime::fromString(QStringLiteral("2025-03-16T09:30:00"), Qt::ISODate) };
    const FreeSlot instant { scheduleUtc("2025-03-16T04:00:00Z"), scheduleUtc("2025-03-16T04:30:00Z") };
    // The empty last argument stands for no current time, so no slot is dropped as already begun.
    // With a real clock this day in the past would give an empty grid.
    const QList<ms::Slot> grid = ms::gridFor(QDate(2025, 3, 16), 30, kolkata, { wall, instant }, {});
    QStringList enabled;
    for (const ms::Slot& s : grid)
        if (s.enabled)
            enabled << s.label;
    EXPECT_EQ(enabled, (QStringList { QStringLiteral("09:00 AM - 09:30 AM"), QStringLiteral("09:30 AM - 10:00 AM") }));

    // The hour that comes twice: the window of the second 01:00 enables that one only.
    const QTimeZone ny = scheduleZone("America/New_York");
    // The day's slots run 12:00, 12:30, 1:00, 1:30, 1:00, 1:30, so indexes 2 and 4 carry the same
    // label. The first 01:00 is 05:00 UTC in summer time and the second is 06:00 UTC, which is
    // where the window starts. Matching by label would enable both.
    QList<ms::Slot> fallBack = ms::dayGrid(QDate(2025, 11, 2), 30, ny);
    ms::enableWindow(
        fallBack, FreeSlot { scheduleUtc("2025-11-02T06:00:00Z"), scheduleUtc("2025-11-02T06:30:00Z") }, 30, ny);
    ASSERT_EQ(fallBack.at(2).label, u"01:00 AM - 01:30 AM");
    ASSERT_EQ(fallBack.at(4).label, u"01:00 AM - 01:30 AM");
    EXPECT_FALSE(fallBack.at(2).enabled);
    EXPECT_TRUE(fallBack.at(4).enabled);
}

TEST(MeetingSchedule, SlotsThatHaveBegunAreLeftOutOfTheGrid)
{
    // 20:12 UTC is 01:42 the next morning in Kolkata: of that Kolkata day,
    // only the slots from 02:00 on are offered, and the day before is gone.
    const QTimeZone kolkata = scheduleZone("Asia/Kolkata");
    // Fixed, so the result doesn't depend on when the tests run.
    const QDateTime now = scheduleUtc("2025-03-15T20:12:00Z");
    // Covers all of 16 March in Kolkata, so what is absent from that day's grid is absent because
    // of the time and not for lack of a free window.
    const FreeSlot allDay { scheduleUtc("2025-03-14T00:00:00Z"), scheduleUtc("2025-03-17T00:00:00Z") };
    const QList<ms::Slot> today = ms::gridFor(QDate(2025, 3, 16), 30, kolkata, { allDay }, now);
    ASSERT_FALSE(today.isEmpty());
    EXPECT_EQ(today.first().label, u"02:00 AM - 02:30 AM");
    // Of 48 slots, the four starting at 12:00, 12:30, 1:00 and 1:30 have begun by 01:42, which
    // leaves 44.
    EXPECT_EQ(today.size(), 44);
    EXPECT_TRUE(ms::gridFor(QDate(2025, 3, 15), 30, kolkata, { allDay }, now).isEmpty());
    // A slot already under way (01:30-02:00) is not offered either; a day to come is whole.
    EXPECT_EQ(ms::gridFor(QDate(2025, 3, 17), 30, kolkata, { allDay }, now).size(), 48);
}

TEST(MeetingSchedule, AWindowOverCenturiesEnablesTheDayWithoutWalkingIt)
{
    // A server once answered one free window from year 1 to year 9999: the
    // day's slots are bookable, and the grid is all that is
    // looked at (walking the window in slot steps took minutes).
    const QTimeZone utc = scheduleZone("UTC");
    // The window reaches far past the day on both sides, so the work has to be bounded by the 48
    // slots of the grid and not by the length of the window.
    const FreeSlot centuries { scheduleUtc("0001-01-01T00:00:00Z"), scheduleUtc("9999-12-31T23:30:00Z") };
    const QList<ms::Slot> grid = ms::gridFor(QDate(2025, 3, 10), 30, utc, { centuries }, {});
    ASSERT_EQ(grid.size(), 48);
    for (const ms::Slot& s : grid)
        EXPECT_TRUE(s.enabled) << s.label.toStdString();

    // Off the grid lines, however long it is, the day inside it is bookable.
    const FreeSlot offStep { scheduleUtc("0001-01-01T00:10:00Z"), scheduleUtc("9999-12-31T23:30:00Z") };
    // Stepping from the window's start would give slots at ten and forty past, and none would
    // match the grid. Testing each grid slot against the window's two ends avoids that.
    for (const ms::Slot& s : ms::gridFor(QDate(2025, 3, 10), 30, utc, { offStep }, {}))
        EXPECT_TRUE(s.enabled) << s.label.toStdString();

    // A window that ends inside the day enables what ends in time only.
    const FreeSlot endsAtNine { scheduleUtc("1900-01-01T00:00:00Z"), scheduleUtc("2025-03-10T09:00:00Z") };
    QStringList enabled;
    for (const ms::Slot& s : ms::gridFor(QDate(2025, 3, 10), 60, utc, { endsAtNine }, {}))
        if (s.enabled)
            enabled << s.label;
    ASSERT_EQ(enabled.size(), 9);
    EXPECT_EQ(enabled.last(), u"08:00 AM - 09:00 AM");
}

TEST(MeetingSchedule, ZoneLabelsAndTheZoneSent)
{
    // The offset in a label depends on the instant given. In January Los Angeles is at GMT-8:00,
    // while a summer date would give GMT-7:00.
    const QDateTime winter = scheduleUtc("2025-01-15T12:00:00Z");
    EXPECT_EQ(ms::zoneLabel(scheduleZone("Asia/Kolkata"), winter, QStringLiteral("Asia/Kolkata")),
        u"(GMT+5:30) Asia/Kolkata");
    // The hour is written without a leading zero and the minutes with two digits, and a zero
    // offset takes a plus sign.
    EXPECT_EQ(ms::zoneLabel(scheduleZone("UTC"), winter, QStringLiteral("UTC")), u"(GMT+0:00) UTC");
    EXPECT_EQ(ms::zoneLabel(scheduleZone("America/Los_Angeles"), winter, QStringLiteral("America/Los_Angeles")),
        u"(GMT-8:00) America/Los_Angeles");
    EXPECT_EQ(ms::zoneLabel(scheduleZone("Asia/Kathmandu"), winter, QStringLiteral("Asia/Kathmandu")),
        u"(GMT+5:45) Asia/Kathmandu");

    struct Case {
        const char* label;
        const char* stored;
        const char* sent;
    };
    // The zone sent is a full zone id, whatever the label shows: a bare city, a name with a space
    // for the underscore, or extra blanks. A stored zone does not override a label that names
    // another one, as the UTC case shows, but it is what gets sent when the label is empty.
    const Case cases[] = {
        { "(GMT+5:30) Kolkata", "", "Asia/Kolkata" },
        { "(GMT+5:30) Asia/Kolkata", "", "Asia/Kolkata" },
        { "(GMT-5:00) New_York", "America/New_York", "America/New_York" },
        { "(GMT-05:00) America/New York", "America/New_York", "America/New_York" },
        { "(GMT+0:00) UTC", "Asia/Kolkata", "UTC" },
        { "  (GMT+1:00)   Europe/London  ", "", "Europe/London" },
        { "", "Europe/London", "Europe/London" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ms::zoneToSend(QString::fromLatin1(c.label), QString::fromLatin1(c.stored)), QString::fromLatin1(c.sent))
            << c.label;
    // The first part keeps its brackets, as that is the form sent as time_zone_gmt.
    EXPECT_EQ(ms::labelFirstPart(QStringLiteral(" (GMT+5:30)  Kolkata ")), u"(GMT+5:30)");
    EXPECT_EQ(ms::labelLastPart(QString()), QString());
}

namespace {

// A form that passes the checks of both createBody and updateBody, so a test can spoil one field
// and know which check answered. The duration is not set here, and the bodies show it defaults to
// 30 minutes. The blanks around title and description are there to be trimmed. In Kolkata 02:00 on
// 16 March is still 15 March in UTC, which makes the two date rules tell apart.
ms::MeetingForm scheduleKolkataForm()
{
    ms::MeetingForm f;
    f.date = QDate(2025, 3, 16);
    f.slot = QStringLiteral("02:00 AM - 02:30 AM");
    f.zoneLabel = QStringLiteral("(GMT+5:30) Kolkata");
    f.title = QStringLiteral("  Q4 Planning ");
    f.description = QStringLiteral(" Agenda ");
    f.attendees = { QStringLiteral("a@x.io") };
    f.organizer = 7;
    f.modelId = QStringLiteral("42");
    f.modelName = QStringLiteral("contact");
    f.internalName = QStringLiteral("Planning");
    f.eventTitle = QStringLiteral("Q4 Planning");
    f.schedulingTitle = QStringLiteral("Q4 Planning");
    return f;
}

} // namespace

TEST(MeetingSchedule, CreateBody)
{
    const ms::BodyResult r = ms::createBody(scheduleKolkataForm());
    ASSERT_TRUE(r.body);
    const json::Object& b = *r.body;
    // The creation body links the meeting to a record through model_id and model_name, which the
    // update body leaves out.
    EXPECT_EQ(scheduleKeys(b),
        "internal_name,event_title,summary,description,organizer,attendees,location,time_duration,time_zone,"
        "time_zone_gmt,meeting_date,meeting_slot,start,end,model_id,model_name");
    EXPECT_EQ(scheduleText(b, "event_title"), u"Q4 Planning");
    EXPECT_EQ(scheduleText(b, "description"), u"Agenda");
    EXPECT_EQ(b.at("organizer").as_int64(), 7);
    EXPECT_EQ(scheduleText(b, "time_zone"), u"Asia/Kolkata");
    EXPECT_EQ(scheduleText(b, "time_zone_gmt"), u"(GMT+5:30)");
    // The date sent on creation is the UTC date of the start, so it may differ from the day
    // picked: 02:00 on the 16th minus 5:30 is 20:30 on the 15th.
    EXPECT_EQ(scheduleText(b, "meeting_date"), u"2025-03-15");
    EXPECT_EQ(scheduleText(b, "start"), u"2025-03-15T20:30:00.000Z");
    EXPECT_EQ(scheduleText(b, "end"), u"2025-03-15T21:00:00.000Z");
    EXPECT_EQ(b.at("time_duration").as_int64(), 30);
    EXPECT_EQ(scheduleText(b, "model_name"), u"contact");

    ms::MeetingForm late = scheduleKolkataForm();
    late.zoneLabel = QStringLiteral("(GMT+0:00) UTC");
    // A slot ending at 12:00 AM ends on the following day. Read as midnight of the same day, its
    // end would come before its start.
    late.slot = QStringLiteral("11:30 PM - 12:00 AM");
    const ms::BodyResult lr = ms::createBody(late);
    ASSERT_TRUE(lr.body);
    EXPECT_EQ(scheduleText(*lr.body, "end"), u"2025-03-17T00:00:00.000Z");

    struct Check {
        std::function<void(ms::MeetingForm&)> change;
        const char* toast;
        const char* failure;
    };
    // An unset slot and an empty one are two cases. A day or slot never chosen gives a failure
    // text but no toast, while an empty slot asks the user to select one. A title of blanks counts
    // as missing.
    const Check checks[] = {
        { [](ms::MeetingForm& f) { f.date.reset(); }, "", "Date or time slot not selected" },
        { [](ms::MeetingForm& f) { f.slot.reset(); }, "", "Date or time slot not selected" },
        { [](ms::MeetingForm& f) { f.slot = QString(); }, "Please select time slot", "Time slot not selected" },
        { [](ms::MeetingForm& f) { f.title = QStringLiteral("   "); }, "Please enter event title",
            "Event title required" },
        { [](ms::MeetingForm& f) { f.attendees.clear(); }, "Please add at least one attendee email",
            "Emails required" },
        { [](ms::MeetingForm& f) { f.duration.clear(); }, "Please select meeting duration", "Duration required" },
    };
    for (const Check& c : checks) {
        // A new valid form for each check, so one spoiled field can't hide the next.
        ms::MeetingForm f = scheduleKolkataForm();
        c.change(f);
        const ms::BodyResult cr = ms::createBody(f);
        EXPECT_FALSE(cr.body) << c.failure;
        EXPECT_EQ(cr.toast, QString::fromLatin1(c.toast));
        EXPECT_EQ(cr.failure, QString::fromLatin1(c.failure));
    }
}

TEST(MeetingSchedule, UpdateBodyAndItsChecks)
{
    const ms::BodyResult r = ms::updateBody(scheduleKolkataForm());
    ASSERT_TRUE(r.body);
    EXPECT_EQ(scheduleKeys(*r.body),
        "internal_name,organizer,event_title,cancel_reschedule,description,scheduling_title,attendees,time_duration,"
        "time_zone,time_zone_gmt,meeting_date,meeting_slot,summary,location,start,end");
    // Unlike the creation body, the update sends the wall time with no Z and the day as picked,
    // and leaves the zone to time_zone. Mixing up the two forms would move the meeting by the
    // zone's offset.
    EXPECT_EQ(scheduleText(*r.body, "start"), u"2025-03-16T02:00:00.000");
    EXPECT_EQ(scheduleText(*r.body, "meeting_date"), u"2025-03-16");
    EXPECT_EQ(scheduleText(*r.body, "time_zone"), u"Asia/Kolkata");

    struct Check {
        std::function<void(ms::MeetingForm&)> change;
        const char* toast;
    };
    // The update also insists on an internal name, a scheduling title and a zone label, and blanks
    // count as missing for the name and the label.
    const Check checks[] = {
        { [](ms::MeetingForm& f) { f.date.reset(); }, "Meeting date is required" },
        { [](ms::MeetingForm& f) { f.slot = QString(); }, "Meeting time slot is required" },
        { [](ms::MeetingForm& f) { f.internalName = QStringLiteral(" "); }, "Internal name is required" },
        { [](ms::MeetingForm& f) { f.eventTitle.clear(); }, "Event title is required" },
        { [](ms::MeetingForm& f) { f.schedulingTitle.clear(); }, "Scheduling title is required" },
        { [](ms::MeetingForm& f) { f.attendees.clear(); }, "Please add at least one attendee email" },
        { [](ms::MeetingForm& f) { f.duration.clear(); }, "Meeting duration is required" },
        { [](ms::MeetingForm& f) { f.zoneLabel = QStringLiteral("  "); }, "Time zone is required" },
    };
    for (const Check& c : checks) {
        ms::MeetingForm f = scheduleKolkataForm();
        c.change(f);
        const ms::BodyResult cr = ms::updateBody(f);
        EXPECT_FALSE(cr.body) << c.toast;
        EXPECT_EQ(cr.toast, QString::fromLatin1(c.toast));
    }
}

// Runs a meeting through createBody, MeetingModel, meetingPlace and updateBody. Creation sends UTC
// and update sends wall time, so an edit that changes nothing is safe only if both name the same
// instant.
TEST(MeetingSchedule, PrefillThenUntouchedUpdateKeepsTheInstant)
{
    struct Case {
        const char* zone;
        const char* gmt;
        QDate day;
        const char* slot;
    };
    // Chosen for where the day differs. The Kolkata start falls on the day before in UTC, the Los
    // Angeles one on the day after (21:00 plus 8 hours is 05:00), and the London slot ends at
    // midnight during summer time.
    const Case cases[] = {
        { "Asia/Kolkata", "(GMT+5:30)", QDate(2025, 3, 16), "02:00 AM - 02:30 AM" },
        { "America/Los_Angeles", "(GMT-8:00)", QDate(2025, 1, 10), "09:00 PM - 09:30 PM" },
        { "Europe/London", "(GMT+1:00)", QDate(2025, 7, 1), "11:30 PM - 12:00 AM" },
    };
    for (const Case& c : cases) {
        ms::MeetingForm f = scheduleKolkataForm();
        f.zoneLabel = QString::fromLatin1(c.gmt) + u' ' + QString::fromLatin1(c.zone);
        f.date = c.day;
        f.slot = QString::fromLatin1(c.slot);
        const ms::BodyResult created = ms::createBody(f);
        ASSERT_TRUE(created.body);
        json::Object stored = *created.body;
        // The creation body has no id, as the server gives one, so it is added before the body is
        // read back as a stored meeting.
        stored["id"] = 9;
        const auto meeting = MeetingModel::fromJson(stored);
        ASSERT_TRUE(meeting);
        const auto place = ms::meetingPlace(*meeting);
        ASSERT_TRUE(place);
        // The stored meeting_date is the UTC day, so the day shown has to come from the start
        // instant read in the meeting's zone.
        EXPECT_EQ(place->date, c.day) << c.zone;
        EXPECT_EQ(place->slot, QString::fromLatin1(c.slot)) << c.zone;

        ms::MeetingForm edit = f;
        edit.date = place->date;
        edit.slot = place->slot;
        // The start and end instants travel with the prefilled slot, because a label alone can't
        // tell the two 01:00 slots of a 25 hour day apart.
        edit.slotStart = place->start;
        edit.slotEnd = place->end;
        const ms::BodyResult updated = ms::updateBody(edit);
        ASSERT_TRUE(updated.body);
        const QDateTime wall = QDateTime::fromString(scheduleText(*updated.body, "start"), Qt::ISODateWithMs);
        // The wall time sent has no offset, so its date and time are placed in the case's zone
        // before the comparison with the created start.
        const QDateTime sent(wall.date(), wall.time(), QTimeZone(QByteArray(c.zone)));
        EXPECT_EQ(sent.toUTC(), QDateTime::fromString(scheduleText(*created.body, "start"), Qt::ISODateWithMs).toUTC())
            << c.zone;
    }
    // Without a readable start: the stored day and slot.
    MeetingModel old;
    // No start is set here, so the date is taken as it stands with no zone shift, and the slot
    // text is trimmed.
    old.date = QStringLiteral("2025-02-03");
    old.slot = QStringLiteral(" 10:00 AM - 10:30 AM ");
    const auto place = ms::meetingPlace(old);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->date, QDate(2025, 2, 3));
    EXPECT_EQ(place->slot, u"10:00 AM - 10:30 AM");
}

TEST(MeetingSchedule, Formatters)
{
    // One hour is singular and two are plural, and a part that would be zero is left out: 60 gives
    // "1 Hour", not "1 Hour 0 Min".
    const std::pair<int, const char*> durations[] = { { 30, "30 Min" }, { 45, "45 Min" }, { 60, "1 Hour" },
        { 75, "1 Hour 15 Min" }, { 90, "1 Hour 30 Min" }, { 120, "2 Hours" } };
    for (const auto& [m, text] : durations)
        EXPECT_EQ(ms::formatDuration(m), QString::fromLatin1(text));
    // Seconds are dropped, hour 0 becomes 12 am and 12 stays 12 pm. Text without a colon or with
    // letters comes back unchanged.
    const std::pair<const char*, const char*> times[] = { { "09:00", "9:00 am" }, { "13:05:00", "1:05 pm" },
        { "00:30", "12:30 am" }, { "12:00", "12:00 pm" }, { "0900", "0900" }, { "ab:cd", "ab:cd" } };
    for (const auto& [in, out] : times)
        EXPECT_EQ(ms::to12HourFormat(QString::fromLatin1(in)), QString::fromLatin1(out));
    EXPECT_EQ(ms::hexToColor(QStringLiteral("#2197F3")), ms::hexToColor(QStringLiteral("ff2197f3")));
    // Six digits get a full alpha of FF in front. The line above compares two optionals, which
    // would also be equal if both were empty, so this one pins the value itself.
    EXPECT_EQ(*ms::hexToColor(QStringLiteral("#2197F3")), QRgb(0xFF2197F3));
    EXPECT_FALSE(ms::hexToColor(QStringLiteral("#12")));
    // An empty middle part leaves its place in the path as a double slash and is not closed up.
    EXPECT_EQ(ms::bookingLink(QStringLiteral("https://app.example"), QString(), QStringLiteral("intro")),
        u"https://app.example/ext/meeting//intro");
    EXPECT_EQ(ms::slotShownText(QStringLiteral("DISABLED|09:00 AM - 09:30 AM")), u"09:00 AM - 09:30 AM");
}

TEST(MeetingSchedule, EmailRuleIsAnchoredAtBothEnds)
{
    // The whole text has to match, so a valid address followed by anything else is refused, and a
    // leading blank is not trimmed away. The last part of the domain needs more than one letter.
    const std::pair<const char*, bool> cases[] = { { "anna@example.com", true },
        { "a.b+c%d-e_f@mail.example.io", true }, { "anna@example", false }, { "anna@example.c", false },
        { "anna@example.com trailing", false }, { "anna@example.com>", false }, { " anna@example.com", false },
        { "@example.com", false }, { "", false }, { "anna@sub-domain.example.org", true } };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(ms::isValidEmail(QString::fromLatin1(text)), ok) << text;
}
