// The meeting controller against the stand-in: paging and search, filters,
// bulk delete, free slots, create and update, event types, working hours.

#include "meetings_fixture.h"
#include "utils/app_clock.h"

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Drives the meeting controller through searches, filters, edits and slot choices, then checks the
// state it shows, the toasts it raises and the requests that reached the server. A test begins
// with loadedController(), which leaves the first page of meetings loaded, and then awaits one
// controller call at a time. Calls that must overlap go through lifetime().start() instead, and
// work the controller begins by itself is met with spinUntil(). Faults set by failNext, delayNext
// and malformNext hit the next request to that path, so they come just before the call they are
// meant for.
QDate meetingTestMonday()
{
    // A Monday a week or more ahead, whatever today is (a day gone by offers
    // no slot), and far from the seed's meetings, which lie in 2025.
    const QDate weekAhead = app_clock::today().addDays(7);
    // The remainder adds 0 to 6 days: a Monday (1) gives 7 % 7 = 0, a Tuesday (2) gives 6, a
    // Sunday (7) gives 1. The result is therefore 7 to 13 days after today.
    return weekAhead.addDays((8 - weekAhead.dayOfWeek()) % 7);
}

} // namespace

TEST_F(MeetingsTest, PagesOfTwentyKeepPagingOpenAndShorterPagesEndIt)
{
    // The seed holds 45 meetings, so the pages bring the row count to 20, 40 and 45. Only the
    // third page is short of twenty, and that is what must turn hasMore off.
    MeetingController* c = loadedController();
    EXPECT_EQ(c->meetings.state.rows.peek().size(), 20);
    EXPECT_EQ(c->meetings.state.total.peek(), 45);
    EXPECT_TRUE(c->meetings.state.hasMore.peek());
    await(c->fetchMeetings(true));
    EXPECT_EQ(lastQuery("/meetings/").queryItemValue(QStringLiteral("page")), u"2");
    EXPECT_EQ(lastQuery("/meetings/").queryItemValue(QStringLiteral("page_size")), u"20");
    await(c->fetchMeetings(true));
    EXPECT_EQ(c->meetings.state.rows.peek().size(), 45);
    EXPECT_FALSE(c->meetings.state.hasMore.peek());
    // With hasMore off, asking for another page must return without a request, so the count of
    // calls is taken first and compared afterwards.
    const int before = calls("/meetings/");
    await(c->fetchMeetings(true));
    EXPECT_EQ(calls("/meetings/"), before);
}

TEST_F(MeetingsTest, FailedPageKeepsEarlierRowsAndStopsPaging)
{
    MeetingController* c = loadedController();
    await(c->fetchMeetings(true));
    // Two good pages give 40 rows before the third is made to fail. Five meetings are still
    // unread, yet hasMore goes off, so a list that pages on scrolling does not keep repeating a
    // failing request.
    server().failNext("/meetings/", 500);
    await(c->fetchMeetings(true));
    EXPECT_EQ(c->meetings.state.rows.peek().size(), 40);
    EXPECT_FALSE(c->meetings.state.hasMore.peek());
    EXPECT_EQ(c->meetings.state.error.peek(), u"The server ran into a problem. Try again in a moment.");
}

TEST_F(MeetingsTest, SearchWaitsForTypingToStopAndSendsTrimmedText)
{
    MeetingController* c = loadedController();
    const int before = calls("/meetings/");
    // Two changes in quick succession stand for typing. Only the second may lead to a request, and
    // its outer spaces must be gone from the query.
    c->onSearchChanged(QStringLiteral(" kick"));
    c->onSearchChanged(QStringLiteral(" kickoff  "));
    ASSERT_TRUE(spinUntil([&] { return calls("/meetings/") > before && !c->meetings.state.isLoading.peek(); }));
    // The first wait ends as soon as one request has been answered. This second wait gives a
    // surplus request time to show up, without which the exact count below could pass too early.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/meetings/"), before + 1);
    EXPECT_EQ(lastQuery("/meetings/").queryItemValue(QStringLiteral("search")), u"kickoff");
    // The loop below would pass on an empty list, so rows are required first.
    ASSERT_FALSE(c->meetings.state.rows.peek().isEmpty());
    for (const MeetingModel& m : c->meetings.state.rows.peek())
        EXPECT_TRUE(m.eventTitle.toLower().contains(u"kickoff")) << m.eventTitle.toStdString();
    const int searched = calls("/meetings/");
    c->clearSearch();
    EXPECT_TRUE(c->meetings.state.searchText.peek().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return calls("/meetings/") > searched && !c->meetings.state.isLoading.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Clearing must drop the search parameter from the query altogether; sending it with an empty
    // value would fail here.
    EXPECT_FALSE(lastQuery("/meetings/").hasQueryItem(QStringLiteral("search")));
}

TEST_F(MeetingsTest, LatestSearchWinsOverASlowerEarlierOne)
{
    MeetingController* c = loadedController();
    // The delay falls on the first request only, so the answer for "Cookware" arrives after the
    // one for "Lisbon". Both fetches are started without awaiting, as an awaited first call would
    // finish before the second began and nothing would overlap.
    server().delayNext("/meetings/", 600);
    c->lifetime().start(c->fetchMeetings(false, QStringLiteral("Cookware")));
    c->lifetime().start(c->fetchMeetings(false, QStringLiteral("Lisbon")));
    // Both answers must be in before the rows are read. Checking after the quick one alone would
    // miss a late answer overwriting the newer rows.
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->meetings.state.isLoading.peek(); }));
    ASSERT_FALSE(c->meetings.state.rows.peek().isEmpty());
    for (const MeetingModel& m : c->meetings.state.rows.peek())
        EXPECT_TRUE(m.eventTitle.contains(u"Lisbon")) << m.eventTitle.toStdString();
}

TEST_F(MeetingsTest, FiltersNarrowTheLoadedRowsAndChipsComeOff)
{
    MeetingController* c = loadedController();
    // The upper case title and lower case status show that case does not matter in either filter:
    // the rows carry "SCHEDULED", and titles are compared in lower case.
    c->filterTitleController.setText(QStringLiteral("KICK"));
    c->filterStatus = QStringLiteral("scheduled");
    c->filterToDate = QDate(2025, 3, 5);
    c->applyMeetingFilter();
    const QList<AppliedFilter> chips = c->appliedFilters.peek();
    ASSERT_EQ(chips.size(), 3);
    // Title, status and date range make one chip each, in that order. With no from date the left
    // side of the range stays empty, which leaves the label starting with " - ".
    EXPECT_EQ(chips.at(2).label, u" - 2025-03-05");
    for (const MeetingModel& m : c->filteredMeetings()) {
        EXPECT_TRUE(m.eventTitle.toLower().contains(u"kick"));
        EXPECT_EQ(m.status, u"SCHEDULED");
    }
    // Taking off one chip clears that filter alone; the title text stays in its field and remains
    // applied.
    c->removeAppliedFilter(QStringLiteral("status"));
    EXPECT_EQ(c->appliedFilters.peek().size(), 2);
    EXPECT_EQ(c->filterTitleController.text(), u"KICK");
    c->clearMeetingFilter();
    EXPECT_EQ(c->filteredMeetings().size(), c->meetings.state.rows.peek().size());
}

TEST_F(MeetingsTest, BulkDeleteSendsTheIdsAndRefusedIdsKeepEveryRow)
{
    MeetingController* c = loadedController();
    // A copy of the rows, so the ids picked below do not depend on what the selection does to the
    // live list.
    const QList<MeetingModel> rows = c->meetings.state.rows.peek();
    for (int i = 0; i < 3; ++i)
        c->toggleMeetingSelection(rows.at(i).id);
    ASSERT_TRUE(await(c->deleteRows(c->meetings.state.selectedIds.peek())));
    const json::Object body = lastBody("/meetings/bulk_delete/");
    ASSERT_TRUE(body.contains("id__in"));
    EXPECT_EQ(body.at("id__in").as_array().size(), 3u);
    // Three of the 20 loaded rows leave the view (17) and the total falls from 45 to 42 without a
    // new fetch. The raw request further down asks the server itself, to show that its own count
    // agrees.
    EXPECT_EQ(c->meetings.state.rows.peek().size(), 17);
    EXPECT_EQ(c->meetings.state.total.peek(), 42);
    EXPECT_TRUE(c->meetings.state.selectedIds.peek().isEmpty());
    EXPECT_TRUE(rawGet("/meetings/?page=1")->body.find("\"count\":42") != std::string::npos);

    // A meeting of another business: nothing is deleted, nothing leaves the view.
    c->toggleMeetingSelection(c->meetings.state.rows.peek().first().id);
    // The selection now mixes one id that could be deleted with one that is refused. The server's
    // answer covers the whole set, so both ids stay selected and the 17 rows stay as they were.
    c->toggleMeetingSelection(46);
    EXPECT_FALSE(await(c->deleteRows(c->meetings.state.selectedIds.peek())));
    EXPECT_EQ(c->errorMessage.peek(), u"Some meetings were not found");
    EXPECT_EQ(c->meetings.state.rows.peek().size(), 17);
    EXPECT_EQ(c->meetings.state.selectedIds.peek().size(), 2);
}

TEST_F(MeetingsTest, FreeSlotsOfAWorkingDayAndTheBookedSlotAfterACreate)
{
    MeetingController* c = loadedController();
    c->timeZoneLabel = QStringLiteral("(GMT+0:00) UTC");
    c->selectedDate = meetingTestMonday();
    await(c->fetchAvailableTimeSlots(meetingTestMonday()));
    // The grid covers the full day in half hours, 24 * 2 = 48, whether or not a slot is free. The
    // 16 enabled ones make up eight working hours.
    ASSERT_EQ(c->timeSlots.peek().size(), 48);
    // The request carries the zone id taken from the label, not the label itself. Full decoding
    // gives plain text even where a character was percent-encoded.
    EXPECT_EQ(
        lastQuery("/google/calendar/slots/").queryItemValue(QStringLiteral("timezone"), QUrl::FullyDecoded), u"UTC");
    int enabled = 0;
    for (const auto& s : c->timeSlots.peek())
        enabled += s.enabled ? 1 : 0;
    EXPECT_EQ(enabled, 16);
    EXPECT_TRUE(c->hasFreeSlots.peek());

    const auto nine = std::find_if(c->timeSlots.peek().begin(), c->timeSlots.peek().end(),
        [](const meeting_schedule::Slot& s) { return s.label == u"09:00 AM - 09:30 AM"; });
    // The iterator points into the live grid, so it must be checked against the end and used
    // before the next fetch replaces the slots.
    ASSERT_NE(nine, c->timeSlots.peek().end());
    c->selectSlot(*nine);
    c->titleController.setText(QStringLiteral("Supplier call"));
    c->attendees.append(QStringLiteral("amelia.hart@northwind.example"));
    c->setRecord(QStringLiteral("contact"), QStringLiteral("12"));
    ASSERT_TRUE(await(c->saveMeeting()));
    const json::Object body = lastBody("/meetings/", "POST");
    EXPECT_EQ(body.at("organizer").as_int64(), 1);
    // In UTC the 09:00 slot needs no shift, so the start sent is the chosen date with the same
    // hour.
    EXPECT_EQ(json::toQString(body.at("start").as_string()),
        meetingTestMonday().toString(Qt::ISODate) + QStringLiteral("T09:00:00.000Z"));
    EXPECT_EQ(json::toQString(body.at("model_name").as_string()), u"contact");
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Meeting created successfully")));
    // A successful save empties the form, so the next meeting does not inherit this one's date or
    // guests.
    EXPECT_FALSE(c->selectedDate.peek());
    EXPECT_TRUE(c->attendees.peek().isEmpty());

    // The zone is set again so that the second fetch does not depend on what the save left in the
    // form.
    c->timeZoneLabel = QStringLiteral("(GMT+0:00) UTC");
    await(c->fetchAvailableTimeSlots(meetingTestMonday()));
    int after = 0;
    for (const auto& s : c->timeSlots.peek())
        after += s.enabled ? 1 : 0;
    // The booked half hour is no longer offered: 16 - 1 = 15.
    EXPECT_EQ(after, 15);
}

TEST_F(MeetingsTest, TheOrganizerIsTheSignedInUser)
{
    // The user is switched before the controller loads, so the list and the later create both run
    // as user 2.
    signInAs(2);
    Session::userId = 2;
    MeetingController* c = loadedController();
    c->timeZoneLabel = QStringLiteral("(GMT+5:30) Kolkata");
    c->selectedDate = meetingTestMonday();
    await(c->fetchAvailableTimeSlots(meetingTestMonday()));
    EXPECT_EQ(lastQuery("/google/calendar/slots/").queryItemValue(QStringLiteral("timezone"), QUrl::FullyDecoded),
        u"Asia/Kolkata");
    // Any enabled slot will do here. Taking the first avoids tying the test to the hours that are
    // free when seen from this zone.
    const auto first = std::find_if(c->timeSlots.peek().begin(), c->timeSlots.peek().end(),
        [](const meeting_schedule::Slot& s) { return s.enabled; });
    ASSERT_NE(first, c->timeSlots.peek().end());
    c->selectSlot(*first);
    c->titleController.setText(QStringLiteral("Kolkata call"));
    c->attendees.append(QStringLiteral("kenji.sato@tokai.example"));
    ASSERT_TRUE(await(c->saveMeeting()));
    EXPECT_EQ(lastBody("/meetings/", "POST").at("organizer").as_int64(), 2);
    // The list reloads after a create; the new meeting comes first, its organizer the bearer.
    ASSERT_TRUE(
        spinUntil([&] { return !c->meetings.state.isLoading.peek() && !c->meetings.state.rows.peek().isEmpty(); }));
    EXPECT_EQ(c->meetings.state.rows.peek().first().organizerId, 2);
    EXPECT_EQ(c->meetings.state.rows.peek().first().eventTitle, u"Kolkata call");
}

TEST_F(MeetingsTest, SlotRefusalsAndTheirToasts)
{
    MeetingController* c = loadedController();
    // The label names no existing zone, and the two stored values are emptied so that neither can
    // supply one in its place.
    c->timeZoneLabel = QStringLiteral("(GMT+1:00) Mars/Olympus");
    c->selectedTimeZoneId = QString();
    c->timeZoneName = QString();
    await(c->fetchAvailableTimeSlots(meetingTestMonday()));
    EXPECT_FALSE(c->hasFreeSlots.peek());
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("Time Slots Not Available")));

    c->timeZoneLabel = QStringLiteral("(GMT+0:00) UTC");
    server().failNext("/google/calendar/slots/", 500);
    await(c->fetchAvailableTimeSlots(meetingTestMonday()));
    // A server error says nothing about the day, so hasFreeSlots turns true again after the
    // refusal above had made it false. An answer that cannot be read sets it to false.
    EXPECT_TRUE(c->hasFreeSlots.peek());
    server().malformNext("/google/calendar/slots/");
    await(c->fetchAvailableTimeSlots(meetingTestMonday()));
    EXPECT_FALSE(c->hasFreeSlots.peek());
}

TEST_F(MeetingsTest, OnlyTheNewestSlotAnswerFillsTheGrid)
{
    MeetingController* c = loadedController();
    c->timeZoneLabel = QStringLiteral("(GMT+0:00) UTC");
    c->selectedDuration = QStringLiteral("1h");
    // The Monday answer is held back and arrives after the Saturday one. If it were still
    // accepted, the grid would show enabled slots, as Monday has working hours and Saturday has
    // none.
    server().delayNext("/google/calendar/slots/", 600);
    c->lifetime().start(c->fetchAvailableTimeSlots(meetingTestMonday()));
    c->lifetime().start(c->fetchAvailableTimeSlots(meetingTestMonday().addDays(5))); // a Saturday
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->isSlotsLoading.peek(); }));
    // One-hour slots halve the grid to 24. A day without free time still gets its full grid, with
    // every slot disabled.
    ASSERT_EQ(c->timeSlots.peek().size(), 24);
    for (const auto& s : c->timeSlots.peek())
        EXPECT_FALSE(s.enabled);
    EXPECT_FALSE(c->hasFreeSlots.peek());
}

TEST_F(MeetingsTest, RescheduleKeepsTheInstantWhenNothingChanges)
{
    MeetingController* c = loadedController();
    const MeetingModel original = c->meetings.state.rows.peek().at(3);
    c->selectedMeeting = original;
    // Fills the edit form from selectedMeeting, including the id being edited and the slot that
    // matches its start, so the save below sends the meeting back unchanged.
    c->meetingArguments();
    EXPECT_EQ(c->editingMeetingId.peek(), original.id);
    ASSERT_TRUE(c->selectedSlot.peek());
    ASSERT_TRUE(await(c->saveUpdateMeeting()));
    // Kept in a named string because lastBody is handed a pointer into it.
    const std::string path = "/meetings/" + std::to_string(original.id) + "/";
    const json::Object body = lastBody(path.c_str(), "PUT");
    ASSERT_TRUE(body.contains("time_zone"));
    EXPECT_EQ(json::toQString(body.at("time_zone").as_string()), original.timezone);
    // The update reloads the list.
    ASSERT_TRUE(
        spinUntil([&] { return !c->meetings.state.isLoading.peek() && c->meetings.state.rows.peek().size() == 20; }));
    const auto again = std::find_if(c->meetings.state.rows.peek().begin(), c->meetings.state.rows.peek().end(),
        [&](const MeetingModel& m) { return m.id == original.id; });
    ASSERT_NE(again, c->meetings.state.rows.peek().end());
    // Compared as points in time, since the same instant may be written with another offset after
    // the save.
    EXPECT_EQ(QDateTime::fromString(again->start, Qt::ISODate), QDateTime::fromString(original.start, Qt::ISODate));
    EXPECT_EQ(c->editingMeetingId.peek(), 0);
}

TEST_F(MeetingsTest, EventTypesCreateUpdateAndDelete)
{
    MeetingController* c = loadedController();
    EXPECT_EQ(c->eventTypes.peek().size(), 3);
    const int before = calls("/event-types/");
    // A name of spaces counts as empty and is refused before a request is made, which the
    // unchanged call count shows.
    c->eventName = QStringLiteral("   ");
    EXPECT_FALSE(await(c->saveEvent()));
    EXPECT_EQ(c->eventErrorMessage.peek(), u"Event name is required");
    EXPECT_EQ(calls("/event-types/"), before);

    c->eventName = QStringLiteral("Pricing Q&A");
    ASSERT_TRUE(await(c->saveEvent()));
    // The test never picks a color, so this is the form's default being sent.
    EXPECT_EQ(json::toQString(lastBody("/event-types/", "POST").at("color").as_string()), u"#4CAF50");
    await(c->getEventType());
    ASSERT_EQ(c->eventTypes.peek().size(), 4);
    // A copy, because the list is loaded again after the delete while the id is still needed.
    const MeetingTypeModel created = c->eventTypes.peek().last();

    // Loading comes before the change of duration, so that 45 is the one edited value and the rest
    // comes from the created type.
    c->loadEventForEdit(created);
    c->eventDuration = 45;
    ASSERT_TRUE(await(c->updateEvent(created.id)));
    await(c->deleteEventMeeting(created.id));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Event type deleted successfully")));
    // The delete brings the list up to date on its own, so the test waits for the count to return
    // to 3 instead of fetching.
    ASSERT_TRUE(spinUntil([&] { return c->eventTypes.peek().size() == 3 && !c->isEventTypesLoading.peek(); }));
    // Another user's event type is not found.
    EXPECT_FALSE(await(c->updateEvent(5)));
    EXPECT_FALSE(c->eventErrorMessage.peek().isEmpty());
}

TEST_F(MeetingsTest, RefusedWorkingHoursSavePutsTheRowBack)
{
    MeetingController* c = loadedController();
    await(c->getAvailiablity());
    ASSERT_EQ(c->availabilityList.peek().size(), 7);
    const AvailabilityModel monday = c->availabilityList.peek().at(0);
    EXPECT_FALSE(await(c->setEndTime(0, QStringLiteral("08:00"))));
    // The whole row is compared, so a refused end time must leave no trace in any of its fields.
    EXPECT_EQ(c->availabilityList.peek().at(0), monday);
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("End time must be after start time")));

    ASSERT_TRUE(await(c->toggleAvailability(0, false)));
    const json::Object body = lastBody("/working-hours/1/", "PUT");
    EXPECT_FALSE(body.at("is_available").as_bool());
    // Switching the day off sends the row's hours along with the flag. The end time must be the
    // earlier one, not the refused 08:00.
    EXPECT_EQ(json::toQString(body.at("end_time").as_string()), monday.endTime);
}
