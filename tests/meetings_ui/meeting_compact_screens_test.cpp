// The compact meeting screens on their routes in a 360 x 724 window against
// the stand-in, driven by clicks and keys: the record Meet action, the list
// in each calendar state with its search, selection, delete and platform
// back, the detail rows, the edit form, the event-type form, leaving the
// creation screen, and the gallery's pictures.

#include "../support/screen_support.h"
#include "../support/time_zone.h"
#include "../meetings/meetings_fixture.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/integration_controller.h"
#include "controller/meeting_controller.h"
#include "core/navigator.h"
#include "pages/dev/meeting_screens_gallery.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "pages/dev/table_kit_gallery.h"
#include "pages/meetings/compact/add_events.h"
#include "pages/meetings/compact/add_meetings.h"
#include "pages/meetings/compact/compact_meeting_parts.h"
#include "pages/meetings/compact/edit_meeting.h"
#include "pages/meetings/compact/meeting_detail_screen.h"
#include "pages/meetings/compact/meeting_screen.h"
#include "pages/shared/meetings/schedule_meeting_button.h"
#include "routes/feature_routes.h"

#include <QAbstractButton>
#include "common_widgets/date_picker/dt_calendar.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Drives real pages through the Navigator inside a phone-sized window. The helpers find what is
// visible on the current page, act on it with mouse and keys, then wait until the controller has
// settled. Pages and cards are drawn again when state changes, so tests look widgets up anew
// instead of keeping pointers.
class MeetingCompactTest : public testing_support::PhoneWindowTest<MeetingsTest> {
protected:
    // Something under the screens to go back to, as the shell is.
    QString routeUnder() const override { return QStringLiteral("/academy"); }

    // Gives the first visible match or null. Visibility matters because a page lower in the route
    // stack can hold widgets with the same names. With no name given, the type alone decides.
    template <class T = QWidget> T* find(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QLabel* label(const QString& text) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
        return nullptr;
    }
    // Replaces what the field holds instead of adding to it. An empty text therefore just clears
    // the field, which the edit test uses to bring up its error.
    void typeInto(QWidget* field, const QString& text)
    {
        // An ASSERT in a helper ends only the helper. The test goes on, so a missing field shows
        // up here and again in the checks that follow.
        ASSERT_TRUE(field);
        // The named widget is a wrapper, so the real editor is looked for inside it, single line
        // first and then multi-line.
        QWidget* edit = field->findChild<QLineEdit*>();
        if (!edit)
            edit = field->findChild<QPlainTextEdit*>();
        ASSERT_TRUE(edit);
        // Scrolled into view first, as a user would.
        for (QWidget* p = field->parentWidget(); p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(field);
                flushEvents();
                break;
            }
        click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!text.isEmpty())
            testing_support::typeIntoFocus(text);
        flushEvents();
    }
    // Looked up on each call, as the controller may be registered only when a page or button first
    // needs it. Until then this can be null, which openList allows for while it waits.
    static MeetingController* ctrl() { return core::find<MeetingController>(); }
    static QString route() { return core::Navigator::instance().currentRoute(); }

    // The list, its first page and the calendar status landed.
    MeetingScreen* openList()
    {
        core::Navigator::instance().to(QStringLiteral("/meetings"));
        auto* screen = qobject_cast<MeetingScreen*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(screen);
        EXPECT_TRUE(spinUntil([] {
            auto* i = core::find<IntegrationController>();
            return ctrl() && !ctrl()->meetings.state.isLoading.peek() && i && !i->isLoading.peek();
        }));
        waitForAnswers();
        flushEvents();
        return screen;
    }
    // Visible cards only, collected anew on each call. Entering selection mode or loading a page
    // can replace the cards, so a list kept from before may hold dead pointers.
    QList<CommonMeetingsTile*> tiles() const
    {
        QList<CommonMeetingsTile*> out;
        for (CommonMeetingsTile* t : window->findChildren<CommonMeetingsTile*>())
            if (t->isVisible())
                out << t;
        return out;
    }
    // A long press: held until the tile reports it, then released.
    void longPress(CommonMeetingsTile* w)
    {
        // The card may be deleted while it is held down, so a guarded pointer is used. The wait
        // below ends either when the tile reports the hold or when it is gone.
        QPointer<CommonMeetingsTile> tile(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(60, 20));
        ASSERT_TRUE(spinUntil([tile] { return !tile || tile->isHeld(); }));
        if (tile) // a card drawn again for selection mode is gone
            QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(60, 20));
        flushEvents();
    }
    // A free weekday ahead, with its slots loaded (Priya works Monday to Friday).
    QDate workingDay() const
    {
        QDate d = QDate::currentDate().addDays(2);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d;
    }
    // Leaves the form with a day chosen and its slots loaded. Without this wait freeTile would
    // find nothing to click.
    void pickDay(const QDate& day)
    {
        click(find(QStringLiteral("meetingDateField")));
        DtCalendar* calendar = nullptr;
        ASSERT_TRUE(
            spinUntil([&] { return (calendar = find<DtCalendar>(QStringLiteral("datePickerCalendar"))) != nullptr; }));
        // Sets the day on the calendar directly, which spares paging through months when the day
        // falls in the next one. The choice takes effect with OK.
        calendar->setSelectedDate(day);
        QPushButton* ok = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (ok = find<QPushButton>(QStringLiteral("pickerOk"))) != nullptr; }));
        click(ok);
        // "Not loading" alone is also true before the request has started, so the slots must have
        // arrived as well.
        ASSERT_TRUE(spinUntil([] { return !ctrl()->isSlotsLoading.peek() && !ctrl()->timeSlots.peek().isEmpty(); }));
        flushEvents();
    }
    // A tile is enabled only when its slot is free, so this is the first bookable one, or null if
    // the day has none.
    CompactSlotTile* freeTile() const
    {
        for (CompactSlotTile* t : window->findChildren<CompactSlotTile*>())
            if (t->isVisible() && t->isEnabled())
                return t;
        return nullptr;
    }
    void shoot(const char* name)
    {
        flushEvents();
        // A page that needs more room than the phone has can force its window to grow, and the
        // picture would then hide the very fault it should show.
        EXPECT_EQ(window->size(), QSize(360, 724)) << name;
        testing_support::saveScreenshot(window.get(), QString::fromLatin1(name) + QStringLiteral("_360x724"));
    }
};

} // namespace

// ---- the record Meet action ----------------------------------------------------------

TEST_F(MeetingCompactTest, meetOnADealListsItsAddressOnceAndASaveCarriesTheDealOnePageBack)
{
    core::Navigator::instance().to(QStringLiteral("/deal-detail"), QVariantMap { { QStringLiteral("id"), 1 } });
    QWidget* meet = nullptr;
    // The button appears once the deal has loaded, so it is waited for and not looked up straight
    // after the route change.
    ASSERT_TRUE(spinUntil([&] { return (meet = find(QStringLiteral("meetButton"))) != nullptr; }));
    click(meet);
    ASSERT_TRUE(spinUntil([] { return route() == u"/add-new-meeting"; }));
    ASSERT_TRUE(ctrl());
    const QStringList first = ctrl()->attendees.peek();
    // The size is asserted because the test is about the address being listed once, not merely
    // being there.
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(ctrl()->modelName.peek(), u"deals");
    EXPECT_EQ(ctrl()->modelId.peek(), u"1");
    // Book on the manual tab.
    auto* tabs = find(QStringLiteral("addMeetingsTabs"));
    ASSERT_TRUE(tabs);
    // The tab bar is one widget, so the tab is picked by position: three quarters across is the
    // middle of the second of two tabs.
    click(tabs, QPoint(tabs->width() * 3 / 4, tabs->height() / 2));
    ASSERT_TRUE(find(QStringLiteral("addMeetingSave")));
    pickDay(workingDay());
    click(freeTile());
    ASSERT_TRUE(ctrl()->selectedSlot.peek().has_value());
    auto* title = find<AppTextField>(QStringLiteral("meetingTitleInput"));
    ASSERT_TRUE(title);
    QTest::keyClicks(title->lineEdit(), QStringLiteral("Renewal call"));
    // Checks that the typing reached the controller, as the body is built from there and not from
    // the widget.
    ASSERT_EQ(ctrl()->titleController.text(), u"Renewal call");
    click(find(QStringLiteral("addMeetingSave")));
    // Saving goes back one page, to the deal the user came from and not to the meeting list.
    ASSERT_TRUE(spinUntil([] { return route() == u"/deal-detail"; }));
    const json::Object body = lastBody("/meetings/", "POST");
    // The link to the deal was set by the Meet button, not typed in the form, so it has to survive
    // the tab change, the day and the slot. The id goes out as text.
    EXPECT_EQ(json::Reader(body).string("model_name"), u"deals");
    EXPECT_EQ(json::Reader(body).string("model_id"), u"1");
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Meeting created successfully")));
}

TEST_F(MeetingCompactTest, meetWithoutAConnectedCalendarOpensTheConnectionSheetAndStays)
{
    // For this user the status check succeeds and says the calendar is not connected. That is a
    // different answer from user 7 below, whose check fails.
    signInAs(5);
    auto* meet = new MeetingButtonUpdate(
        QStringLiteral("ava@example.com"), QStringLiteral("leads"), QStringLiteral("4"), routes->currentWidget());
    meet->show();
    flushEvents();
    click(meet->button());
    ASSERT_TRUE(spinUntil([this] { return find<GoogleCalendarConnectSheet>() != nullptr; }));
    EXPECT_EQ(route(), u"/academy");
    // The address must not be put on the form before the connection is known, or it would still be
    // there the next time the form opens.
    EXPECT_TRUE(ctrl()->attendees.peek().isEmpty());
}

TEST_F(MeetingCompactTest, scheduleMeetingAddsNoEmptyOrAlreadyListedAddress)
{
    // Loads the controller and the connected status first, so the calls below go straight to the
    // form.
    loadedController();
    const QString ava = QStringLiteral("ava@example.com");
    testing_support::await(ScheduleMeetingButton::scheduleMeeting(ava, QStringLiteral("leads"), QStringLiteral("9")));
    ASSERT_EQ(route(), u"/add-new-meeting");
    // The same address again and then one of blanks. Neither may add a chip, so the list still
    // holds one entry after three calls.
    testing_support::await(ScheduleMeetingButton::scheduleMeeting(ava, QStringLiteral("leads"), QStringLiteral("9")));
    testing_support::await(
        ScheduleMeetingButton::scheduleMeeting(QStringLiteral("  "), QStringLiteral("leads"), QStringLiteral("9")));
    EXPECT_EQ(ctrl()->attendees.peek(), QStringList { ava });
    EXPECT_EQ(ctrl()->modelName.peek(), u"leads");
    EXPECT_EQ(ctrl()->modelId.peek(), u"9");
    // Without an address at all the user is told.
    testing_support::await(
        ScheduleMeetingButton::scheduleMeeting(std::nullopt, QStringLiteral("deals"), QStringLiteral("3")));
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("No email found")));
}

TEST_F(MeetingCompactTest, aFailedStatusCheckSaysSoAndTwoQuickTapsCheckOnce)
{
    signInAs(7);
    // The controller and its own first check, before the taps.
    auto* c = core::ServiceLocator::instance().put(std::make_unique<MeetingController>());
    ASSERT_TRUE(spinUntil([c] { return !c->meetings.state.isLoading.peek(); }));
    waitForAnswers();
    auto* meet = new MeetingButtonUpdate(
        QStringLiteral("ava@example.com"), QStringLiteral("Contacts"), QStringLiteral("2"), routes->currentWidget());
    meet->show();
    flushEvents();
    const int before = calls("/gmail/status/");
    // Two taps before anything answers: the second finds the button busy.
    QTest::mouseClick(meet->button(), Qt::LeftButton);
    // Busy has to be set within the click itself. If it were set only when the request went out,
    // the second tap would start another check.
    EXPECT_TRUE(meet->isBusy());
    QTest::mouseClick(meet->button(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([meet] { return !meet->isBusy(); }));
    // Compared with the count before the taps, since the controller's own check has already used
    // this address.
    EXPECT_EQ(calls("/gmail/status/"), before + 1);
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("Unable to check Google Calendar integration")));
    EXPECT_EQ(route(), u"/academy");
}

// ---- the list -----------------------------------------------------------------------------

// A status check that failed is not a disconnected calendar: no connect
// card and no empty state, but why, with a Retry that checks again.
TEST_F(MeetingCompactTest, anUnknownCalendarIsNotShownAsDisconnectedAndItsCheckRetries)
{
    signInAs(7);
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("calendarStatusFailure")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("calendarConnectCard")));
    EXPECT_FALSE(find(QStringLiteral("connectCalendarButton")));
    EXPECT_FALSE(find(QStringLiteral("meetingSearch")));
    // The button belongs to the screen and exists in each state, so its visibility is checked and
    // not whether it can be found.
    EXPECT_FALSE(screen->addButton()->isVisible());
    EXPECT_FALSE(screen->selectModeButton()->isVisible());
    EXPECT_FALSE(find(QStringLiteral("meetingsNotFound")));
    EXPECT_FALSE(find(QStringLiteral("createMeetingEmpty")));
    EXPECT_TRUE(tiles().isEmpty());
    QWidget* failure = find(QStringLiteral("calendarStatusFailure"));
    auto* why = failure->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(why);
    // The server's own reason, never its status.
    EXPECT_EQ(why->text(),
        QStringLiteral("The Gmail status could not be loaded: The server ran into a problem. Try again in a moment."));
    shoot("meeting_list_unknown");
    // The retry has to ask the server again, so requests are counted. The text alone would look
    // the same if the button did nothing.
    const int before = calls("/gmail/status/");
    click(failure->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([&] { return calls("/gmail/status/") == before + 1; }));
    waitForAnswers();
    // The second check fails as well, and the failure view must come back rather than give way to
    // the connect card.
    EXPECT_TRUE(spinUntil([this] { return find(QStringLiteral("calendarStatusFailure")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("calendarConnectCard")));
}

TEST_F(MeetingCompactTest, aNotConnectedCalendarListsLoadedMeetingsUnderTheConnectCard)
{
    signInAs(5);
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(find(QStringLiteral("calendarConnectCard")));
    EXPECT_FALSE(find(QStringLiteral("meetingSearch")));
    EXPECT_FALSE(screen->addButton()->isVisible());
    // A calendar that isn't connected hides search and the add button but not the meetings, so
    // there is one card for each loaded row. The next line keeps the comparison from passing with
    // none on either side.
    EXPECT_EQ(tiles().size(), ctrl()->meetings.state.rows.peek().size());
    EXPECT_FALSE(tiles().isEmpty());
    shoot("meeting_list_not_connected");
}

TEST_F(MeetingCompactTest, aFailedLoadSaysWhyWithARetryNeverTheEmptyState)
{
    // Set before the screen opens, because the first page is requested on opening. Only the next
    // request fails, so the retry below gets through.
    server().failNext("/meetings/", 500);
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("compactListError")) != nullptr; }));
    // An empty state here would tell the user there are no meetings when the truth is that nobody
    // knows.
    EXPECT_FALSE(find(QStringLiteral("createMeetingEmpty"))) << "a failure is not an empty list";
    EXPECT_FALSE(find(QStringLiteral("meetingsNotFound")));
    EXPECT_TRUE(tiles().isEmpty());
    auto* why = find<QLabel>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(why);
    EXPECT_FALSE(why->text().isEmpty());
    shoot("meeting_list_failed");

    click(find(QStringLiteral("compactListRetry")));
    // Twenty cards make one full first page, which shows that the retry loaded the list and didn't
    // only clear the error.
    ASSERT_TRUE(spinUntil([this] { return tiles().size() == 20; }));
    EXPECT_FALSE(find(QStringLiteral("compactListError")));
}

TEST_F(MeetingCompactTest, theListEndsClearOfTheAddButtonAndItsFooterShowsOnlyWhileMoreCanLoad)
{
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    const qint64 total = ctrl()->meetings.state.total.peek();
    // More than one page is needed, or the footer and the loading of further pages would never
    // come into play.
    ASSERT_GT(total, 20);
    // The helper gets the cards through a function because the list grows as it is scrolled. The
    // second function tells it when the end is reached: all rows are in, none are left to load and
    // no request is running. Measuring sooner would check the gap under a page that isn't the
    // last.
    testing_support::expectTheListEndsClearOf(
        screen, screen->addButton(), true,
        [this] {
            QList<QWidget*> out;
            for (CommonMeetingsTile* t : tiles())
                out << t;
            return out;
        },
        [total] {
            const auto& state = ctrl()->meetings.state;
            return state.rows.size() == total && !state.hasMore.peek() && !state.isLoadingMore.peek();
        },
        QStringLiteral("meeting_list_end_360x724"));
}

TEST_F(MeetingCompactTest, aSearchThatFindsNothingSaysSoWithoutAButton)
{
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    ASSERT_EQ(tiles().size(), 20);
    shoot("meeting_list");
    auto* search = find<InlineSearchBar>(QStringLiteral("meetingSearch"));
    ASSERT_TRUE(search);
    typeInto(search, QStringLiteral("zzqq-no-such-meeting"));
    // The typed text reaches the list's state a little after the keys, so it is waited for.
    // Checking at once would still see the unfiltered page.
    ASSERT_TRUE(spinUntil([] { return ctrl()->meetings.state.searchText.peek() == u"zzqq-no-such-meeting"; }));
    ASSERT_TRUE(spinUntil([this] { return find<EmptyStateWidget>(QStringLiteral("meetingsNotFound")) != nullptr; }));
    PrimaryButton* create = find<EmptyStateWidget>(QStringLiteral("meetingsNotFound"))->primaryButton();
    // There may be no button at all or a hidden one, and both are right. Offering to create a
    // meeting belongs to the empty list and not to a search without hits.
    EXPECT_TRUE(!create || !create->isVisible());
    EXPECT_FALSE(find(QStringLiteral("createMeetingEmpty")));
    EXPECT_TRUE(tiles().isEmpty());

    // The bar's back arrow leaves with the search emptied and its field hidden.
    ctrl()->isSearchVisible = true;
    click(find(QStringLiteral("appBarBack")));
    EXPECT_EQ(route(), u"/academy");
    EXPECT_TRUE(ctrl()->searchController.text().isEmpty());
    EXPECT_FALSE(ctrl()->isSearchVisible.peek());
}

TEST_F(MeetingCompactTest, theDeleteQuestionFollowsTheSelectionAndTellsTheResult)
{
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    QList<CommonMeetingsTile*> list = tiles();
    ASSERT_GE(list.size(), 3);
    const qint64 total = ctrl()->meetings.state.total.peek();
    longPress(list.at(0));
    // Selection mode draws the cards again. The wait runs until all twenty are back and the first
    // one knows the mode, so the next press lands on a live card.
    ASSERT_TRUE(spinUntil([this] { return tiles().size() == 20 && tiles().at(0)->data().selectionMode; }));
    // A long press on a selected card keeps it selected.
    longPress(tiles().at(0));
    EXPECT_EQ(ctrl()->meetings.state.selectedIds.peek().size(), 1);
    // In selection mode a plain click adds a card to the selection and doesn't open its detail.
    click(tiles().at(1));
    click(tiles().at(2));
    ASSERT_TRUE(spinUntil([screen] { return screen->deleteButton()->text() == u"Delete (3)"; }));
    click(screen->deleteButton());
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = find<DtConfirmDialog>()) != nullptr; }));
    EXPECT_EQ(dialog->message(), MeetingScreen::deleteQuestion(3));
    // The count follows the selection while the question is open.
    ctrl()->toggleMeetingSelection(tiles().at(2)->property("meetingId").toLongLong());
    EXPECT_EQ(dialog->message(), MeetingScreen::deleteQuestion(2));
    click(dialog->confirmButton());
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Meetings deleted successfully")); }));
    EXPECT_FALSE(ctrl()->meetings.state.selectionMode.peek());
    EXPECT_EQ(ctrl()->meetings.state.total.peek(), total - 2);
    // The request carries the selection as it stood on confirming, two ids, and not the three it
    // held when the dialog opened.
    EXPECT_EQ(lastBody("/meetings/bulk_delete/", "DELETE").at("id__in").as_array().size(), 2u);
}

TEST_F(MeetingCompactTest, thePlatformBackInSelectionModeClearsTheSelectionAndStays)
{
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    click(screen->selectModeButton());
    ASSERT_TRUE(ctrl()->meetings.state.selectionMode.peek());
    click(tiles().at(0));
    ASSERT_EQ(ctrl()->meetings.state.selectedIds.peek().size(), 1);
    // Escape plays the part of the platform's back key. The first press is used up by selection
    // mode and the second, with nothing selected, leaves the page.
    QTest::keyClick(screen, Qt::Key_Escape);
    flushEvents();
    EXPECT_FALSE(ctrl()->meetings.state.selectionMode.peek());
    EXPECT_TRUE(ctrl()->meetings.state.selectedIds.peek().isEmpty());
    EXPECT_EQ(route(), u"/meetings");
    QTest::keyClick(screen, Qt::Key_Escape);
    flushEvents();
    EXPECT_EQ(route(), u"/academy");
}

// ---- the detail ---------------------------------------------------------------------------

TEST_F(MeetingCompactTest, theDetailShowsItsRowsAndDropsTheEmptyOnes)
{
    // The first strings are what the meeting holds, and the fields from dateRow on are what the
    // page should show for them.
    struct Case {
        const char* name;
        QString date, slot, zone, gmt, status, desc, created;
        bool dateRow, slotRow, zoneRow;
        QString cancel;
        bool description;
        QString createdShown;
    };
    // The creation time is shown in local time, so the zone is pinned: 09:30 UTC becomes 15:00 in
    // Kolkata. Without this the result would depend on the machine.
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    // The zone row needs both the zone and its offset and is dropped if either is missing. An
    // unreadable creation time is shown as it came, and a missing one becomes a dash. The blank
    // after "No" and "Yes" is part of the shown text.
    const QList<Case> cases {
        { "booked", QStringLiteral("2025-03-07"), QStringLiteral("09:30 AM - 10:00 AM"), QStringLiteral("Asia/Kolkata"),
            QStringLiteral("(GMT+5:30)"), QStringLiteral("Scheduled"), QStringLiteral("<b>Agenda</b>"),
            QStringLiteral("2025-03-07T09:30:00Z"), true, true, true, QStringLiteral("No "), true,
            QStringLiteral("2025-03-07 15:00:00") },
        { "no day or slot", {}, {}, QStringLiteral("Asia/Kolkata"), QStringLiteral("(GMT+5:30)"),
            QStringLiteral("SCHEDULED"), {}, {}, false, false, true, QStringLiteral("Yes "), false,
            QStringLiteral("-") },
        { "zone without gmt", QStringLiteral("2025-03-07"), {}, QStringLiteral("Asia/Kolkata"), {},
            QStringLiteral("Cancelled"), {}, QStringLiteral("yesterday"), true, false, false, QStringLiteral("Yes "),
            false, QStringLiteral("yesterday") },
        { "gmt without brackets", {}, {}, QStringLiteral("Asia/Kolkata"), QStringLiteral("GMT+5:30"),
            QStringLiteral("Scheduled"), {}, {}, false, false, true, QStringLiteral("No "), false,
            QStringLiteral("-") },
    };
    auto* c = loadedController();
    for (const Case& k : cases) {
        MeetingModel m;
        m.id = 900;
        // Set to an empty text, while internalName is left alone. The checks below tell the two
        // apart: an empty title keeps its row with no text, and the unset name shows a dash.
        m.eventTitle = QString();
        m.date = k.date;
        m.slot = k.slot;
        m.timezone = k.zone;
        m.gmt = k.gmt;
        m.status = k.status;
        m.desc = k.desc;
        m.createdAt = k.created;
        // The route takes no arguments. The page shows whatever meeting the controller holds, so
        // this has to be set before going there.
        c->selectedMeeting = m;
        core::Navigator::instance().to(QStringLiteral("/meeting-detail"));
        flushEvents();
        // No value means the row isn't shown, while an empty text means it is shown with nothing
        // in it. The checks below rely on that difference.
        const auto value = [this](const char* name) -> std::optional<QString> {
            for (LabeledValue* row : window->findChildren<LabeledValue*>(QString::fromLatin1(name)))
                if (row->isVisible() && row->isShown())
                    return row->valueView()->text();
            return std::nullopt;
        };
        EXPECT_EQ(value("dateRow").has_value(), k.dateRow) << k.name;
        EXPECT_EQ(value("slotRow").has_value(), k.slotRow) << k.name;
        EXPECT_EQ(value("timezoneRow").has_value(), k.zoneRow) << k.name;
        EXPECT_EQ(value("eventTitleRow"), std::optional<QString>(QString())) << k.name; // shown even when empty
        EXPECT_EQ(value("internalNameRow"), std::optional<QString>(QStringLiteral("-"))) << k.name;
        EXPECT_EQ(value("cancelRescheduleRow"), std::optional<QString>(k.cancel)) << k.name;
        EXPECT_EQ(find(QStringLiteral("descriptionSection")) != nullptr, k.description) << k.name;
        EXPECT_EQ(value("createdOnRow"), std::optional<QString>(k.createdShown)) << k.name;
        if (k.zoneRow) {
            // The offset in one pair of brackets, whether or not it was stored in them.
            EXPECT_EQ(value("timezoneRow"), std::optional<QString>(QStringLiteral("Asia/Kolkata (GMT+5:30)")))
                << k.name;
        }
        if (QByteArray(k.name) == "booked")
            shoot("meeting_detail");
        // Leaves the page, so that the next case opens a new one and no row of this case can be
        // found by mistake.
        core::Navigator::instance().back();
        flushEvents();
    }
}

TEST_F(MeetingCompactTest, editOnTheDetailReplacesItSoBackReturnsToTheList)
{
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    const qint64 id = tiles().at(0)->property("meetingId").toLongLong();
    click(tiles().at(0));
    ASSERT_EQ(route(), u"/meeting-detail");
    EXPECT_EQ(ctrl()->selectedMeeting.peek().id, id);
    click(qobject_cast<MeetingDetailScreen*>(core::Navigator::instance().currentPage())->editButton());
    ASSERT_EQ(route(), u"/edit-meeting");
    // Searched for inside the edit page's own bar, since other pages in the stack have a back
    // arrow of the same name.
    click(find(QStringLiteral("editMeetingBar"))->findChild<QWidget*>(QStringLiteral("appBarBack")));
    // One step back reaches the list. Had the detail stayed underneath, it would show the meeting
    // as it was before the edit.
    EXPECT_EQ(route(), u"/meetings");
}

// ---- the edit -----------------------------------------------------------------------------

TEST_F(MeetingCompactTest, theEditIsPrefilledChecksItsFieldsAndSaves)
{
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    // A copy, taken before the edit, because saving may replace the rows. Its id is needed later
    // for the address of the update.
    const MeetingModel meeting = ctrl()->meetings.state.rows.peek().at(0);
    click(tiles().at(0)->editButton());
    ASSERT_EQ(route(), u"/edit-meeting");
    auto* internal = find<AppTextField>(QStringLiteral("internalNameInput"));
    ASSERT_TRUE(internal);
    EXPECT_EQ(internal->text(), meeting.internalName);
    auto* box = qobject_cast<EditMeeting*>(core::Navigator::instance().currentPage())->cancelRescheduleBox();
    EXPECT_EQ(box->isChecked(), meeting.status != u"SCHEDULED");
    shoot("meeting_edit");
    typeInto(internal, QString());
    // The field and the toast word it differently: "Internal Name" comes from the field's own
    // check as the text changes, "Internal name" from the check made when saving.
    EXPECT_EQ(internal->currentError().value_or(QString()), u"Internal Name is required");
    click(find(QStringLiteral("editMeetingSave")));
    ASSERT_TRUE(spinUntil([this] { return toasts->failures().contains(QStringLiteral("Internal name is required")); }));
    // A refused save must keep the page open, or what the user had typed would be lost.
    EXPECT_EQ(route(), u"/edit-meeting");
    typeInto(internal, QStringLiteral("Quarterly review"));
    click(find(QStringLiteral("editMeetingSave")));
    ASSERT_TRUE(spinUntil([] { return route() == u"/meetings"; }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Meeting updated successfully")));
    const std::string path = "/meetings/" + std::to_string(meeting.id) + "/";
    const json::Object body = lastBody(path.c_str(), "PUT");
    EXPECT_EQ(json::Reader(body).string("internal_name"), u"Quarterly review");
    // The organizer sent is the signed-in user, which the fixture sets to 1.
    EXPECT_EQ(body.at("organizer").as_int64(), 1);
}

// The slot tiles sit in the form's rounded box under their header band, not
// in a square frame of the scroll area.
TEST_F(MeetingCompactTest, theSlotGridSitsInARoundedBoxWithoutASquareFrame)
{
    MeetingScreen* screen = openList();
    ASSERT_TRUE(screen);
    click(tiles().at(0)->editButton());
    ASSERT_EQ(route(), u"/edit-meeting");
    auto* area = window->findChild<QWidget*>(QStringLiteral("compactSlotArea"));
    ASSERT_TRUE(area);
    auto* scroll = area->findChild<QScrollArea*>(QStringLiteral("slotsScroll"));
    ASSERT_TRUE(scroll);
    // A scroll area draws a square frame by default, and it would show inside the rounded corners
    // of the box around it.
    EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
    auto* box = area->findChild<QWidget*>(QStringLiteral("slotsBox"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isAncestorOf(scroll));
    // Looks for this exact text, so writing the style with a blank after the colon would fail the
    // test although nothing looks different.
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("border-radius:8px")));
    waitForAnswers();
    testing_support::waitUntilStill(window.get());
    shoot("meeting_edit_slot_box");
}

// ---- the creation screen and the event-type form -----------------------------------------

TEST_F(MeetingCompactTest, theMeetingScreensScrollWithTheThinBarNestedListsToo)
{
    loadedController();
    // Every shown scroll bar under the page: the kit's thin one, no arrows.
    const auto wideBars = [this] {
        QStringList wide;
        for (QScrollBar* bar : window->findChildren<QScrollBar*>())
            if (bar->isVisible() && bar->maximum() > 0) {
                const int across = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
                // Qt puts a scroll area's bar in a small container, so the area itself is the
                // bar's grandparent.
                QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
                if (across > 6)
                    wide << (area ? area->objectName() : QString()) + u' ' + QString::number(across);
            }
        return wide;
    };
    MeetingScreen* list = openList();
    ASSERT_TRUE(list);
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(wideBars(), QStringList()) << "the list";
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    auto* tabs = find(QStringLiteral("addMeetingsTabs"));
    ASSERT_TRUE(tabs);
    // The second tab holds the manual form, the one with nested lists such as the slots.
    click(tabs, QPoint(tabs->width() * 3 / 4, tabs->height() / 2));
    testing_support::waitUntilStill(window.get());
    shoot("meeting_create_thin_bars");
    EXPECT_EQ(wideBars(), QStringList()) << "the creation form";
    // The zone field is filled white as the fields around it, not see-through to the section's grey.
    auto* zone = find(QStringLiteral("meetingZoneField"));
    ASSERT_TRUE(zone);
    auto* box = zone->findChild<OutlineFrame*>();
    ASSERT_TRUE(box);
    // A fill that isn't set would compare unequal here too, so this catches both a wrong colour
    // and none at all.
    EXPECT_EQ(box->fill(), std::optional<QColor>(tokens::color(tokens::kWhite)));
}

TEST_F(MeetingCompactTest, leavingTheCreationScreenResetsTheForm)
{
    loadedController();
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    auto* tabs = find(QStringLiteral("addMeetingsTabs"));
    ASSERT_TRUE(tabs);
    EXPECT_FALSE(find(QStringLiteral("addMeetingSave"))); // no Save on "Schedule Via Link"
    click(tabs, QPoint(tabs->width() * 3 / 4, tabs->height() / 2));
    EXPECT_TRUE(find(QStringLiteral("addMeetingSave")));
    EXPECT_FALSE(find(QStringLiteral("slotBlock"))); // no day yet
    shoot("meeting_create_manually");
    // From here each kind of state is changed once: a text field, the attendee list and the
    // duration. The checks at the end then show that all three are reset.
    typeInto(find(QStringLiteral("meetingTitleInput")), QStringLiteral("Kick-off"));
    typeInto(find(QStringLiteral("attendeeEmailInput")), QStringLiteral("sam@example.com"));
    click(find(QStringLiteral("addEmailButton")));
    ASSERT_EQ(ctrl()->attendees.peek(), QStringList { QStringLiteral("sam@example.com") });
    EXPECT_TRUE(find(QStringLiteral("attendeeChip")));
    ctrl()->selectedDuration = QStringLiteral("1h");
    // Guarded, because going back deletes the page some time later. The wait for it to be gone
    // matters, as the form is checked for its reset only after that.
    QPointer<QWidget> page = core::Navigator::instance().currentPage();
    click(find(QStringLiteral("addMeetingsBar"))->findChild<QWidget*>(QStringLiteral("appBarBack")));
    ASSERT_TRUE(spinUntil([page] { return page.isNull(); }));
    EXPECT_TRUE(ctrl()->titleController.text().isEmpty());
    EXPECT_TRUE(ctrl()->attendees.peek().isEmpty());
    // Back to the default of 30 minutes, so the next meeting doesn't begin with the length chosen
    // for this one.
    EXPECT_EQ(ctrl()->selectedDuration.peek(), u"30m");
}

TEST_F(MeetingCompactTest, theWorkingHoursSheetFitsEachDayRowInItsView)
{
    loadedController();
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    ASSERT_TRUE(spinUntil([] { return !ctrl()->isEventTypesLoading.peek(); }));
    testing_support::waitUntilStill(window.get());
    click(find(QStringLiteral("availabilityField")));
    QWidget* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = find(QStringLiteral("availabilitySheet"))) != nullptr; }));
    // Asked for again on each use, since changing a time can draw the rows anew.
    const auto rows = [this] { return window->findChildren<QWidget*>(QStringLiteral("availabilityRow")); };
    const auto rowOf = [&](const QString& day) -> QWidget* {
        for (QWidget* row : rows())
            if (row->property("dayName").toString() == day)
                return row;
        return nullptr;
    };
    // Every row inside the sheet's view, its time boxes or "Unavailable" whole.
    const auto expectRowsFit = [&](const char* shot) {
        SCOPED_TRACE(shot);
        waitForAnswers();
        testing_support::waitUntilStill(window.get());
        auto* scroll = sheet->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        QWidget* view = scroll->viewport();
        // Content wider than the view would be cut or need sideways scrolling, so the whole list
        // is checked before its rows.
        EXPECT_LE(scroll->widget()->width(), view->width()) << "the rows reach past the sheet's view";
        const QRect inView = view->rect();
        int on = 0;
        int off = 0;
        for (QWidget* row : rows()) {
            SCOPED_TRACE(row->property("dayName").toString().toStdString());
            // Mapped into the view's coordinates, as a row's own position is relative to its
            // parent and says nothing about what is on screen.
            const QRect rowRect(row->mapTo(view, QPoint(0, 0)), row->size());
            EXPECT_GE(rowRect.left(), inView.left());
            EXPECT_LE(rowRect.right(), inView.right());
            // Nothing in the row is squeezed under its least width (the last box cut at the right).
            EXPECT_LE(row->minimumSizeHint().width(), row->width());
            auto* end = row->findChild<QWidget*>(QStringLiteral("availabilityEnd"));
            // A working day ends in its end time box and a day off in the "Unavailable" text.
            // Whichever is there is the rightmost part, so it is the one that gets cut first.
            QWidget* last = end ? end : row->findChild<QWidget*>(QStringLiteral("availabilityOff"));
            ASSERT_TRUE(last);
            (end ? on : off) += 1;
            const QRect lastRect(last->mapTo(view, QPoint(0, 0)), last->size());
            EXPECT_LE(lastRect.right(), inView.right());
            EXPECT_LE(lastRect.right(), rowRect.right());
            // A widget narrower than its size hint has to cut its text, even when its rectangle
            // lies inside the row.
            EXPECT_GE(last->width(), last->sizeHint().width()) << "its text is cut";
            if (end) {
                auto* start = row->findChild<QWidget*>(QStringLiteral("availabilityStart"));
                ASSERT_TRUE(start);
                EXPECT_GE(start->width(), start->sizeHint().width()) << "its text is cut";
            }
        }
        // The seeded week: Monday to Friday working, the weekend off.
        EXPECT_EQ(on, 5);
        EXPECT_EQ(off, 2);
        // These two look at everything in the sheet, so its title and buttons are covered as well
        // as the rows.
        EXPECT_EQ(testing_support::cutAtTheSides(sheet), QStringList());
        EXPECT_EQ(testing_support::textsCutShort(sheet), QStringList());
        shoot(shot);
    };
    // Waits for the first row to be visible too, as the seven rows may exist before the sheet has
    // opened.
    ASSERT_TRUE(spinUntil(
        [&] { return !ctrl()->isAvailabilityLoading.peek() && rows().size() == 7 && rows().first()->isVisible(); }));
    expectRowsFit("meeting_working_hours_sheet");
    auto* wednesday = rowOf(QStringLiteral("Wednesday"));
    ASSERT_TRUE(wednesday);
    auto* name = wednesday->findChild<ElidedLabel*>(QStringLiteral("availabilityDay"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->shownText(), u"Wednesday") << "where there is room the name shows whole";

    // The widest times: the day's name gives way, the boxes keep their whole times.
    int index = -1;
    // setStartTime and setEndTime take a position in the list, so the day is looked up by name and
    // not assumed to sit at a fixed place. If it is missing, index stays -1 and the assert below
    // stops the test.
    for (int i = 0; i < int(ctrl()->availabilityList.peek().size()); ++i)
        if (ctrl()->availabilityList.peek().at(i).dayName == u"Wednesday")
            index = i;
    ASSERT_GE(index, 0);
    core::lifetimeOf(window.get()).start(ctrl()->setStartTime(index, QStringLiteral("12:30")));
    // Waits for the box to show the new time: 12:30 reads "12:30 pm". The row is looked up inside
    // the loop because it may be replaced meanwhile.
    ASSERT_TRUE(spinUntil([&] {
        auto* row = rowOf(QStringLiteral("Wednesday"));
        auto* box = row ? row->findChild<QPushButton*>(QStringLiteral("availabilityStart")) : nullptr;
        return box && box->text() == u"12:30 pm";
    }));
    // The first change has to be finished before the second is sent, or a late answer could put
    // the old end time back.
    waitForAnswers();
    core::lifetimeOf(window.get()).start(ctrl()->setEndTime(index, QStringLiteral("23:45")));
    ASSERT_TRUE(spinUntil([&] {
        auto* row = rowOf(QStringLiteral("Wednesday"));
        auto* box = row ? row->findChild<QPushButton*>(QStringLiteral("availabilityEnd")) : nullptr;
        return box && box->text() == u"11:45 pm";
    }));
    expectRowsFit("meeting_working_hours_sheet_wide_times");
    // Looked up again, since the label found earlier may belong to a row that no longer exists.
    name = rowOf(QStringLiteral("Wednesday"))->findChild<ElidedLabel*>(QStringLiteral("availabilityDay"));
    ASSERT_TRUE(name);
    // The name is the part that gives way when space runs out. An hour cut short could be misread,
    // whereas "Wed…" is still clear.
    EXPECT_TRUE(name->shownText().endsWith(u'…')) << name->shownText().toStdString();
    EXPECT_EQ(name->text(), u"Wednesday") << "the whole name stays for its tooltip";
    overlay->closeAll();
    flushEvents();
}

TEST_F(MeetingCompactTest, aFailedEventTypeLoadSaysSoWithARetryNotNoEvent)
{
    // Has to come before the controller is loaded, as that is when the event types are first
    // requested.
    server().failNext("/event-types/", 500);
    loadedController();
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    ASSERT_TRUE(spinUntil([] { return !ctrl()->isEventTypesLoading.peek(); }));
    QWidget* failed = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (failed = find(QStringLiteral("eventTypesFailed"))) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("noEventTypes"))) << "a failed load is not an empty list";
    auto* why = failed->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(why);
    EXPECT_FALSE(why->text().isEmpty());
    shoot("meeting_schedule_via_link_failed");

    // Only one request was set to fail, so this one succeeds and the cards take the place of the
    // error.
    click(failed->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("eventTypeCard")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("eventTypesFailed")));
}

TEST_F(MeetingCompactTest, theEventTypeFormSendsItsBodyOnCreateAndEdit)
{
    loadedController();
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    ASSERT_TRUE(spinUntil([] { return !ctrl()->isEventTypesLoading.peek(); }));
    shoot("meeting_schedule_via_link");
    click(find(QStringLiteral("addEventButton")));
    AddEventScreen* form = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (form = find<AddEventScreen>()) != nullptr; }));
    shoot("event_type_new");
    // A blank name is refused in place.
    click(form->saveButton());
    // The form stays open and the message is on the field itself, so no request is sent for an
    // empty name.
    EXPECT_EQ(find<AppTextField>(QStringLiteral("eventNameInput"))->currentError().value_or(QString()),
        u"Please enter event name");
    typeInto(find(QStringLiteral("eventNameInput")), QStringLiteral("Discovery call"));
    // Not a number, to show that unreadable input is sent as 0. The notice of 7 beside it shows
    // that a readable one goes through.
    typeInto(find(QStringLiteral("eventMaxDaysInput")), QStringLiteral("abc"));
    typeInto(find(QStringLiteral("eventMinNoticeInput")), QStringLiteral("7"));
    click(form->saveButton());
    // The form closing is the sign that the save went through, so the request is read only
    // afterwards.
    ASSERT_TRUE(spinUntil([this] { return find<AddEventScreen>() == nullptr; }));
    json::Object body = lastBody("/event-types/", "POST");
    EXPECT_EQ(json::Reader(body).string("name"), u"Discovery call");
    // Neither colour nor duration was touched, so this and the 30 minutes below are the form's
    // defaults.
    EXPECT_EQ(json::Reader(body).string("color"), u"#4CAF50");
    EXPECT_EQ(body.at("max_days_in_future").as_int64(), 0);
    EXPECT_EQ(body.at("min_notice_hours").as_int64(), 7);
    EXPECT_EQ(body.at("duration").as_int64(), 30);

    // Edit the first card: its values are in the form.
    ASSERT_TRUE(spinUntil([] { return !ctrl()->isEventTypesLoading.peek() && !ctrl()->eventTypes.peek().isEmpty(); }));
    flushEvents();
    // Copied, so the values can be compared with the form now and with the body after the save has
    // changed the list.
    const MeetingTypeModel type = ctrl()->eventTypes.peek().first();
    QWidget* edit = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (edit = find(QStringLiteral("eventTypeEdit"))) != nullptr; }));
    click(edit);
    ASSERT_TRUE(spinUntil([&] { return (form = find<AddEventScreen>()) != nullptr; }));
    EXPECT_EQ(find<AppTextField>(QStringLiteral("eventNameInput"))->text(), type.name);
    EXPECT_EQ(find<AppTextField>(QStringLiteral("eventMaxDaysInput"))->text(), QString::number(type.maxDaysInFuture));
    shoot("event_type_edit");
    // Picks the first colour offered, which is the one expected in the body below.
    click(find(QStringLiteral("eventColor")));
    click(form->saveButton());
    ASSERT_TRUE(spinUntil([this] { return find<AddEventScreen>() == nullptr; }));
    const std::string path = "/event-types/" + std::to_string(type.id) + "/";
    body = lastBody(path.c_str(), "PUT");
    // A field left alone must be sent back with its old value. An update that dropped the name
    // would lose it.
    EXPECT_EQ(json::Reader(body).string("name"), type.name);
    EXPECT_EQ(json::Reader(body).string("color"), u"#4CAF50");
    EXPECT_EQ(body.at("location_type").as_string(), "google_meet");
}

TEST_F(MeetingCompactTest, compactDurationTextsKeepOtherCodesAsTheyStand)
{
    EXPECT_EQ(compact_meeting::durationText(QStringLiteral("15m")), u"15 Min");
    EXPECT_EQ(compact_meeting::durationText(QStringLiteral("30m")), u"30 Min");
    EXPECT_EQ(compact_meeting::durationText(QStringLiteral("1h")), u"1 Hour");
    // Only known codes are turned into words here. Unlike durationChoiceFor, which matches 60m to
    // 1h by length, this leaves 60m as it is.
    EXPECT_EQ(compact_meeting::durationText(QStringLiteral("60m")), u"60m");
    EXPECT_EQ(MeetingDetailScreen::formatDateTime(QString()), u"-");
    EXPECT_EQ(MeetingDetailScreen::formatDateTime(QStringLiteral("not a date")), u"not a date");
}

// ---- the gallery --------------------------------------------------------------------------

TEST_F(MeetingCompactTest, theGalleryOpensEveryScreen)
{
    qputenv("KESTRUM_GALLERY", "meeting-screens");
    std::unique_ptr<QWidget> chosen(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    // Unset before the assert, so that a failure can't leave the variable behind for the tests
    // that follow in the same process.
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->objectName(), QStringLiteral("meetingScreensGallery"));
    EXPECT_TRUE(meeting_screens_gallery::kGallery.rootView(chosen.get()));
    QStringList labels;
    for (const auto& e : meeting_screens_gallery::kGallery.entries)
        labels << e.label;
    EXPECT_EQ(labels.size(), 8);
    // The Meet buttons of each kind (here in the test's own window).
    loadedController();
    // Relies on the Meet buttons being the last entry. Adding an entry after it means changing
    // this test and the loop in the next one.
    core::lifetimeOf(window.get()).start(meeting_screens_gallery::kGallery.entries.last().open());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("meet:leads")) != nullptr; }));
    EXPECT_TRUE(find(QStringLiteral("meet:Contacts")));
    EXPECT_TRUE(find(QStringLiteral("meet:deals")));
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("meet_buttons_360x724"));
    overlay->closeAll();
    flushEvents();
}

TEST_F(MeetingCompactTest, theGalleryOpensItsEntriesOneAfterAnother)
{
    // Each entry from where the last one left the routes and the overlay, as a user clicking down the list.
    loadedController();
    const auto& entries = meeting_screens_gallery::kGallery.entries;
    // Stops before the last entry, the Meet buttons, which the test above opens by itself.
    for (int i = 0; i + 1 < entries.size(); ++i) {
        SCOPED_TRACE(entries.at(i).label.toStdString());
        const QStringList before = core::Navigator::instance().stack();
        const int layers = int(overlay->layers().size());
        core::lifetimeOf(window.get()).start(entries.at(i).open());
        // An entry may open a page or something on the overlay, so a change in either counts. An
        // entry that does nothing runs into the timeout and is named by the trace.
        ASSERT_TRUE(spinUntil(
            [&] { return core::Navigator::instance().stack() != before || int(overlay->layers().size()) != layers; }));
        waitForAnswers();
        testing_support::waitUntilStill(window.get());
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("meetings_%1_360x724").arg(i));
    }
    overlay->closeAll();
    // Clears the stack the entries have built up, so that the fixture is torn down from a single
    // plain page.
    core::Navigator::instance().offAll(QStringLiteral("/academy"));
    waitForAnswers();
    flushEvents();
}
