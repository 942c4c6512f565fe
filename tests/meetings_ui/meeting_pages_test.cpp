// The desktop meeting pages in the shell against the stand-in: the Meetings
// page from the sidebar, booking a free slot on the add page, rescheduling on
// the edit page, the scheduler panel in a contact's Meeting tab, and a page
// closed while its answers are on the way.

#include "../shell_nav/shell_nav_fixture.h"

#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/icons/material_icon.h"
#include "controller/integration_controller.h"
#include "controller/home_controller.h"
#include "controller/meeting_controller.h"
#include "models/meeting/meeting_schedule.h"
#include "pages/shell/contact_page_links.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"
#include "pages/meetings/add_meeting_screen_desktop.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "pages/meetings/meeting_edit_screen_desktop.h"
#include "utils/app_clock.h"
#include "utils/shared_pref.h"
#include "pages/meetings/meetings_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"

#include <httplib.h>

#include <QApplication>
#include <QClipboard>
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>

#include <algorithm>

namespace {

using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

// Each test in this fixture drives the shell as a user would, by clicks and typed keys, then
// compares three views of the result: the widgets on screen, the state held by MeetingController,
// and the requests the server recorded. The helpers wait on conditions with spinUntil rather than
// for fixed times, so a test goes on as soon as the state it needs is there.
class MeetingPagesTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        // Tests here book and reschedule meetings and change event types and working hours, while
        // others count on exact numbers such as 45 meetings. Starting from fresh data keeps one
        // test's changes out of the next one's counts.
        server().resetData();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        // The capture is dropped before the base fixture is torn down, the reverse of the order in
        // SetUp.
        toasts.reset();
        ShellNavTest::TearDown();
    }

    // Opens the shell and goes to the Meetings page by the sidebar, returning once the first page
    // of rows and the calendar status are in. The result is null when another page came up, so
    // callers assert on it before they use it.
    MeetingsScreenDesktop* openMeetings()
    {
        openShell(kMasterAdmin);
        click(sidebar()->itemFor(QStringLiteral("meetings")));
        flushEvents();
        auto* page = qobject_cast<MeetingsScreenDesktop*>(rootPage());
        // An EXPECT, since GoogleTest's fatal ASSERT macros need a function that returns void. The
        // check on the pointer below is therefore what guards the waits.
        EXPECT_TRUE(page);
        if (page) {
            // The list loads 20 meetings a page, so 20 rows mean that the first page is filled and
            // no longer on its way.
            EXPECT_TRUE(spinUntil([page] { return page->tableModel()->rowCount() == 20; }));
            // The calendar status lands first (a connected one picks today).
            EXPECT_TRUE(spinUntil([] {
                // The controller may not be registered yet, hence the null check. The status has a
                // value once its answer has landed; without this wait it could pick today in the
                // calendar while a test is already choosing another day.
                auto* i = core::find<IntegrationController>();
                return i && i->gmailStatus.peek().has_value();
            }));
            EXPECT_TRUE(testing_support::waitForAnswers());
        }
        return page;
    }
    // Looks the controller up anew on each call instead of keeping a pointer across pages. Most
    // callers use the result unchecked, so call it once a meeting page or scheduler is open.
    static MeetingController* ctrl() { return core::find<MeetingController>(); }
    // "Add New" on the meetings page, once the event types and the week's hours are in.
    AddMeetingScreenDesktop* openAddPage(MeetingsScreenDesktop* page)
    {
        // Returns null when the page does not open or its data does not come, and records no
        // failure itself: the caller has to assert on the result.
        click(page->findChild<QWidget*>(QStringLiteral("addMeetingButton")));
        if (!spinUntil([&] { return qobject_cast<AddMeetingScreenDesktop*>(topPage()) != nullptr; }))
            return nullptr;
        // Seven availability entries make a whole week, one for each day. Tests that read the
        // week's hours or offer slots rely on them being there from the start.
        if (!spinUntil(
                [&] { return !ctrl()->eventTypes.peek().isEmpty() && ctrl()->availabilityList.peek().size() == 7; }))
            return nullptr;
        testing_support::waitUntilStill(window.get());
        // The top page is looked up again after the waits, so the pointer handed out is the page
        // that stands on top now.
        return qobject_cast<AddMeetingScreenDesktop*>(topPage());
    }
    // The first `count` contacts as the server lists them.
    json::Array serverContacts(int count)
    {
        // Asks the server directly with the shell's own token, so the ids and addresses a test
        // expects do not come from the widgets it is checking.
        httplib::Client client("127.0.0.1", server().port());
        const auto list = client.Get("/contacts/?page=1&page_size=" + std::to_string(count),
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
        // No answer, an unreadable body, no "results" key or a value that is not an array all end
        // in an empty array, which callers turn into a failure with their own assertion. The rows
        // point into the parsed body, which ends with this function, so the array is returned by
        // value.
        const auto body = list ? json::parseObject(QByteArray::fromStdString(list->body)) : std::nullopt;
        const json::Value* rows = body ? body->if_contains("results") : nullptr;
        return rows && rows->is_array() ? rows->get_array() : json::Array {};
    }
    // The contact's profile pushed on the stack, open on its Meeting tab;
    // none when the profile did not show.
    ContactProfileScreenDesktop* openContactMeetingTab(qint64 contactId)
    {
        // Builds the page through the registry by its name, then casts it to the concrete type,
        // which gives null if the registry made something else.
        auto* profile = qobject_cast<ContactProfileScreenDesktop*>(
            desktoppages::freshPage(QStringLiteral("ContactProfileScreenDesktop"),
                contact_links::profileArgument(contactId, false), QString()));
        EXPECT_TRUE(profile);
        if (!profile)
            return nullptr;
        nav()->push(profile, QStringLiteral("Contact"));
        // The tab strip is used only after the body state says "profile". Returning early on any
        // other state keeps a failed load from turning into a click on a tab that may not be
        // there; the state reached is printed with the failure.
        const bool shown = spinUntil([&] { return profile->bodyState() == QLatin1String("profile"); });
        EXPECT_TRUE(shown) << profile->bodyState().toStdString();
        if (!shown)
            return nullptr;
        click(profile->tabStrip()->pill(3));
        flushEvents();
        return profile;
    }
    QWidget* topPage() const
    {
        // Null on an empty stack, which qobject_cast passes on as null. That is why waits can poll
        // this while a page is still being opened or closed.
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.last();
    }

    // An enabled Monday-to-Friday day cell after today, other than `other`.
    // While the shown month has none (its last working day, or a month gone
    // by) the calendar moves on a month with its arrow, as a user's would.
    static QPushButton* laterWorkingDayCell(QWidget* root, std::optional<QDate> other = {})
    {
        // Today is left out because its slots may already have begun. With Qt's day numbers Monday
        // is 1 and Friday is 5: if today is Friday the 30th, the 31st is day 6 and is refused, so
        // the search goes on in the next month.
        const QDate today = app_clock::today();
        // The bound of 60 months makes the search end with null instead of paging forever when no
        // cell qualifies.
        for (int months = 0; months < 60; ++months) {
            // The cells are searched anew after each press of the arrow, so no pointer from the
            // month shown before is reused. Hidden cells can share the object name, hence the
            // visibility check.
            for (QPushButton* cell : root->findChildren<QPushButton*>(QStringLiteral("calendarDay"))) {
                const QDate d = cell->property("date").toDate();
                if (cell->isVisible() && cell->isEnabled() && d > today && d.dayOfWeek() <= 5
                    && (!other || d != *other))
                    return cell;
            }
            click(root->findChild<QWidget*>(QStringLiteral("calendarNext")));
        }
        return nullptr;
    }
    // The first tile that a user could click, or null. It serves both as a wait condition and as
    // the lookup afterwards, so call it again after a wait rather than keep a tile from an earlier
    // grid.
    static QPushButton* freeSlotTile(QWidget* root)
    {
        for (QPushButton* tile : root->findChildren<QPushButton*>(QStringLiteral("slotTile")))
            if (tile->isVisible() && tile->isEnabled())
                return tile;
        return nullptr;
    }
    // On the add page's manual tab, a later working day and its first free
    // slot, clicked; the slot's text (empty when none was offered).
    QString pickAFreeSlotByHand(AddMeetingScreenDesktop* add)
    {
        // Pill 1 is the second of the add page's two tabs. The steps depend on their order: the
        // tab shows the calendar, the day brings the slots, and only then is there a tile to
        // click.
        click(add->tabStrip()->pill(1));
        flushEvents();
        EXPECT_EQ(add->currentTab(), 1);
        QPushButton* day = laterWorkingDayCell(add);
        if (!day)
            return QString();
        click(day);
        // Both halves matter. While the slots load, a tile of the day shown before could still
        // stand there, and a finished load without a free tile leaves nothing to click, in which
        // case the wait runs out and the text is empty.
        if (!spinUntil([&] { return !ctrl()->isSlotsLoading.peek() && freeSlotTile(add); }))
            return QString();
        QPushButton* tile = freeSlotTile(add);
        // Read before the click, so the text does not depend on the tile outliving a redraw of the
        // grid. Callers compare it with what is sent to the server.
        const QString slotText = tile->property("slotText").toString();
        click(tile);
        flushEvents();
        return slotText;
    }
    // Goes to a page by its number in the footer. A failed assertion in here leaves this helper
    // but not the test that called it, so the callers check currentPage() afterwards.
    void clickPage(MeetingsScreenDesktop* page, int number)
    {
        DtFooterPagination* pages = page->footer()->pagination();
        // The position in the pagination is not the page number, as it holds entries of other
        // kinds too. The entry is found by kind and number, then clicked at the centre of its
        // rectangle on the one pagination widget.
        const int i = pages->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0) << "page " << number << " is not offered";
        click(pages, pages->entryRect(i).center());
    }
    // The page has answered: no load of the page or of its list on the way.
    static bool settled(MeetingsScreenDesktop* page)
    {
        // Looks at the page's own busy flag and at both of the list's loading flags. A load that
        // failed counts as settled as well, so tests of failures also check the list's error.
        const auto& s = ctrl()->meetings.state;
        return !page->isBusy() && !s.isLoading.peek() && !s.isLoadingMore.peek();
    }
    static bool noticeShown(QWidget* page, const QString& text)
    {
        // Compares the whole text, so a label that merely contains the words does not count, and
        // neither does a hidden one: notices may exist without being shown.
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
    static void typeInto(QWidget* w, const QString& text)
    {
        // The click gives the field the focus as a user's would. The keys are then sent to this
        // widget directly and add to the text already there instead of replacing it. To test where
        // the focus itself went, use typeIntoFocus.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QTest::keyClicks(w, text);
        flushEvents();
    }

    // Lives from SetUp to TearDown. The success messages it gathers are how tests know that a
    // create or an update has been answered.
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

} // namespace

TEST_F(MeetingPagesTest, theMeetingsPageListsPagesAndNarrowsByTab)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    EXPECT_EQ(nav()->pageTitleValue(), u"Meetings");
    saveScreenshot(window.get(), QStringLiteral("meetings_page"));
    // Pill 2 holds the meetings booked by link and pill 1 the others, so the same flag is expected
    // true in the first loop and false in the second.
    click(page->tabStrip()->pill(2));
    flushEvents();
    EXPECT_EQ(page->activeTab(), 2);
    for (int r = 0; r < page->tableModel()->rowCount(); ++r)
        EXPECT_TRUE(page->tableModel()->meetingAt(r).scheduleByLink);
    click(page->tabStrip()->pill(1));
    flushEvents();
    for (int r = 0; r < page->tableModel()->rowCount(); ++r)
        EXPECT_FALSE(page->tableModel()->meetingAt(r).scheduleByLink);
}

// The tabs narrow the loaded meetings and the footer keeps the server's
// count (45, 11 of them booked by link): each tab's pages reach every one of
// its meetings, and the pages past them say they are empty.
TEST_F(MeetingPagesTest, eachTabsPagesReachEveryMeetingOfItUnderTheServersCount)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    const qint64 everything = ctrl()->meetings.state.total.peek();
    // Everything below is worked out from this count: 45 meetings at 20 a page make 3 pages, and
    // the two tabs split them into 11 and 34.
    ASSERT_EQ(everything, 45);
    struct Case {
        int tab;
        bool byLink;
        int meetings;
    };
    for (const Case& c : { Case { 2, true, 11 }, Case { 1, false, 34 } }) {
        SCOPED_TRACE(c.tab);
        click(page->tabStrip()->pill(c.tab));
        ASSERT_TRUE(spinUntil([&] { return settled(page); }));
        flushEvents();
        // Changing the tab must leave the footer's count and the number of pages alone, even
        // though the tab has fewer meetings than that.
        EXPECT_EQ(page->footer()->total(), everything);
        EXPECT_EQ(page->totalPages(), 3);
        // Ids are gathered in a set, so a meeting shown on two pages counts once and cannot make
        // up for one that no page shows.
        QSet<qint64> seen;
        for (int number = 1; number <= 3; ++number) {
            // Page 1 is not clicked. The first case ends on page 3, so the wait below also checks
            // that choosing the other tab goes back to page 1.
            if (number > 1)
                clickPage(page, number);
            ASSERT_TRUE(spinUntil([&] { return settled(page) && page->currentPage() == number; }));
            flushEvents();
            EXPECT_EQ(page->footer()->total(), everything) << "page " << number;
            for (int r = 0; r < page->tableModel()->rowCount(); ++r) {
                EXPECT_EQ(page->tableModel()->meetingAt(r).scheduleByLink, c.byLink);
                seen.insert(page->tableModel()->meetingAt(r).id);
            }
            // What is left for this page, kept between 0 and 20. The 11 link meetings give 11,
            // then 11 - 20 = -9 raised to 0, then 0 again; the 34 others give 20, 14 and 0.
            const int expected = std::clamp(c.meetings - (number - 1) * 20, 0, 20);
            EXPECT_EQ(page->tableModel()->rowCount(), expected) << "page " << number;
            // Checked in both directions: the notice has to show on an empty page and must not
            // show over rows.
            EXPECT_EQ(noticeShown(page, QStringLiteral("No meetings on this page")), expected == 0)
                << "page " << number;
            if (c.tab == 2 && number == 2)
                saveScreenshot(window.get(), QStringLiteral("meetings_link_tab_page_2"));
        }
        EXPECT_EQ(seen.size(), c.meetings);
    }
}

// A page whose load failed shows its failure alone; its Refresh loads that
// page again, while the toolbar's Refresh of a page that loaded goes back to
// the first page.
TEST_F(MeetingPagesTest, aFailedPageShowsOnlyItsFailureAndItsRefreshReloadsThatPage)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    // Page 3 of 20 meetings, whose server page fails.
    const auto failPageThree = [&] {
        clickPage(page, 2);
        ASSERT_TRUE(spinUntil([&] { return settled(page) && page->currentPage() == 2; }));
        ASSERT_EQ(page->tableModel()->rowCount(), 20);
        // Armed only after page 2 has settled, so that the failure falls on the request for page 3
        // and not on a load still under way.
        server().failNext("/meetings/", 502);
        clickPage(page, 3);
        // Being settled is not enough, as it may hold before the click has started a load. The
        // error text shows that the failed answer has arrived.
        ASSERT_TRUE(spinUntil([&] { return settled(page) && !ctrl()->meetings.state.error.peek().isEmpty(); }));
        flushEvents();
        // The page number moves to 3 although its load failed. Refresh depends on that to know
        // which page to load again.
        EXPECT_EQ(page->currentPage(), 3);
        ASSERT_TRUE(page->errorLabel()->isVisible());
        // A failed load says nothing about how many meetings there are, so neither of the two
        // empty notices may stand beside the error.
        EXPECT_FALSE(noticeShown(page, QStringLiteral("No meetings on this page")));
        EXPECT_FALSE(noticeShown(page, QStringLiteral("No meetings yet")));
    };
    const auto expectPageThreeAgain = [&] {
        ASSERT_TRUE(spinUntil([&] { return settled(page) && ctrl()->meetings.state.error.peek().isEmpty(); }));
        flushEvents();
        EXPECT_EQ(page->currentPage(), 3);
        // Page 3 holds what is left of 45 after two full pages: 45 - 40 = 5 rows.
        EXPECT_EQ(page->tableModel()->rowCount(), 5);
        EXPECT_FALSE(page->errorLabel()->isVisible());
    };

    failPageThree();
    saveScreenshot(window.get(), QStringLiteral("meetings_page_3_failed"));
    click(page->errorRefreshButton());
    expectPageThreeAgain();

    // The toolbar's Refresh of a page that loaded goes back to the first page.
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return settled(page) && page->currentPage() == 1; }));
    EXPECT_EQ(page->tableModel()->rowCount(), 20);

    // While a failure shows, it too loads the page the user was on.
    failPageThree();
    // The same button that went back to page 1 a moment ago must now stay on page 3: what it does
    // depends on whether a failure is showing.
    click(page->searchToolbar()->refreshButton());
    expectPageThreeAgain();
}

TEST_F(MeetingPagesTest, theEmptyListDrawsItsIconAndNotTheIconsName)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    QLineEdit* search = nullptr;
    // The field is recognised by its placeholder, and the visibility check passes over inputs that
    // are not on screen.
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e->isVisible() && e->placeholderText().startsWith(u"Search by event title"))
            search = e;
    ASSERT_TRUE(search);
    typeInto(search, QStringLiteral("zz no such meeting zz"));
    QLabel* notice = nullptr;
    // The wait also keeps the label it finds, because the icon is looked up from that label next.
    ASSERT_TRUE(spinUntil([&] {
        for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("noticeText")))
            if (l->isVisible() && l->text() == u"No meetings yet")
                notice = l;
        return notice != nullptr;
    }));
    // Searched under the label's own parent, so it is the icon beside this notice and not one that
    // belongs to another notice on the page.
    auto* icon = notice->parentWidget()->findChild<MaterialIcon*>(QStringLiteral("noticeIcon"));
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->iconName(), u"event_busy");
    // The icon has to be drawn by its own widget. If its name reached a plain label, the user
    // would read "event_busy" as text.
    for (QLabel* l : page->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text() == u"event_busy") << "the icon's name is shown as text";
    saveScreenshot(window.get(), QStringLiteral("meetings_page_empty"));
}

TEST_F(MeetingPagesTest, aFailedLoadShowsItsReasonAndRefreshNeverTheEmptyState)
{
    // Looks for the notice of an empty list, which would tell the user that there are no meetings
    // when in truth they could not be loaded.
    const auto emptyShown = [](QWidget* page) {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == u"No meetings yet")
                return true;
        return false;
    };
    // The first page fails: the reason and Refresh take the table's place.
    openShell(kMasterAdmin);
    // Armed between opening the shell and the click, so the list's first load is the one that
    // fails. openMeetings() does not fit here, since it waits for 20 rows.
    server().failNext("/meetings/", 500);
    click(sidebar()->itemFor(QStringLiteral("meetings")));
    flushEvents();
    auto* page = qobject_cast<MeetingsScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil(
        [&] { return !ctrl()->meetings.state.isLoading.peek() && !ctrl()->meetings.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    // The user reads a sentence about the problem and not the status code 500.
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_FALSE(emptyShown(page));
    saveScreenshot(window.get(), QStringLiteral("meetings_load_failed"));
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->tableModel()->rowCount() == 20; }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());

    // A refresh answered with a broken body: the reason over the rows kept,
    // on every tab.
    server().malformNext("/meetings/");
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !ctrl()->meetings.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_TRUE(page->errorLabel()->isVisible());
    // A failed refresh differs from a failed first load: there are rows to keep, so the error
    // appears together with them.
    EXPECT_EQ(page->tableModel()->rowCount(), 20) << "the rows shown stay";
    // The tab only narrows the rows already loaded, so changing it must neither clear the error
    // nor bring up the empty notice.
    click(page->tabStrip()->pill(2));
    flushEvents();
    EXPECT_TRUE(page->errorLabel()->isVisible());
    EXPECT_FALSE(emptyShown(page));
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && ctrl()->meetings.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());
}

// The add page has one way back, the top bar's, which returns to the meetings.
TEST_F(MeetingPagesTest, theAddPageShowsOneBackControl)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    saveScreenshot(window.get(), QStringLiteral("meeting_add_one_back"));
    // isVisibleTo asks whether the button would show with the window shown, so the answer does not
    // depend on the state of the window itself.
    EXPECT_TRUE(topBar()->backButton()->isVisibleTo(window.get()));
    QStringList backs;
    // The texts of the offending buttons are collected rather than counted, so a failure names
    // them.
    for (QAbstractButton* b : add->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window.get()) && b->text().contains(QStringLiteral("Back")))
            backs << b->text();
    EXPECT_TRUE(backs.isEmpty()) << backs.join(u", ").toStdString();
    click(topBar()->backButton());
    // Either state counts as being back: the meetings page on top of the stack, or a stack with
    // nothing left on it.
    EXPECT_TRUE(spinUntil([&] { return topPage() == page || nav()->stackPages().isEmpty(); }));
}

TEST_F(MeetingPagesTest, aFreeSlotIsBookedOnTheAddPage)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    // Added from the list's second page.
    clickPage(page, 2);
    // Starting from page 2 gives the later check its meaning: the list can only be on page 1
    // afterwards if the booking moved it there.
    ASSERT_TRUE(spinUntil([&] { return page->currentPage() == 2 && !page->isBusy(); }));
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    saveScreenshot(window.get(), QStringLiteral("meeting_add_link"));

    const QString slotText = pickAFreeSlotByHand(add);
    ASSERT_FALSE(slotText.isEmpty());
    auto* create = add->findChild<QPushButton*>(QStringLiteral("manualCreate"));
    // A slot alone does not allow a booking. The button opens up only after the title is typed and
    // the address has been entered as a guest.
    EXPECT_FALSE(create->isEnabled());
    typeInto(add->findChild<QWidget*>(QStringLiteral("manualTitle")), QStringLiteral("Showroom walkthrough"));
    auto* email = add->findChild<QLineEdit*>(QStringLiteral("emailInput"));
    typeInto(email, QStringLiteral("ines.moreau@lisbonhome.example"));
    // Enter turns the typed address into a guest; until then it is just text in the input.
    QTest::keyClick(email, Qt::Key_Return);
    flushEvents();
    ASSERT_TRUE(create->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("meeting_add_manual"));
    const int posts = server().callCount("/meetings/");
    click(create);
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Meeting created successfully")); }));
    // The list is read from the same path, so the method is given to get the booking itself and
    // not a later reload.
    const auto seen = server().lastRequest("/meetings/", "POST");
    ASSERT_TRUE(seen);
    const json::Object body = json::parseObject(QByteArray::fromStdString(seen->body)).value();
    EXPECT_EQ(json::toQString(body.at("meeting_slot").as_string()), slotText);
    // A meeting added from the Meetings page belongs to no record, and that is sent as an empty
    // model name. The scheduler in a contact's profile sends "contact" here.
    EXPECT_EQ(json::toQString(body.at("model_name").as_string()), QString());
    EXPECT_EQ(body.at("organizer").as_int64(), 1);
    EXPECT_GT(server().callCount("/meetings/"), posts);
    // The add page closes; the list shows where the new meeting is: the
    // first page (newest first), its row marked.
    ASSERT_TRUE(spinUntil([&] { return nav()->entries.peek().size() == 1; }));
    EXPECT_EQ(rootPage(), page);
    // Finds the new row by its title, or gives -1 while the reloaded list is not in yet. The row
    // is looked up on each use because a reload can move it.
    const auto rowOfNew = [&] {
        for (int r = 0; r < page->tableModel()->rowCount(); ++r)
            if (page->tableModel()->meetingAt(r).eventTitle == u"Showroom walkthrough")
                return r;
        return -1;
    };
    // The toast comes before the list has been loaded again, so the busy flags, the page number
    // and the row are awaited together. On a timeout the page reached is printed.
    ASSERT_TRUE(spinUntil([&] {
        return !page->isBusy() && !ctrl()->meetings.state.isLoading.peek() && page->currentPage() == 1
            && rowOfNew() >= 0;
    })) << page->currentPage();
    EXPECT_TRUE(page->tableModel()->isMarked(rowOfNew()));
    EXPECT_EQ(page->footer()->shownPage(), 1);
    saveScreenshot(window.get(), QStringLiteral("meeting_created_shown_on_its_page"));
    // Another page leaves the mark behind.
    clickPage(page, 2);
    ASSERT_TRUE(spinUntil([&] { return page->currentPage() == 2 && !page->isBusy(); }));
    // An id of 0 stands for no marked row.
    EXPECT_EQ(page->tableModel()->markedId(), 0);
}

// The Email(s) box takes a click anywhere in it, past the input's own width
// too: what is typed then lands in it and Enter adds the guest.
TEST_F(MeetingPagesTest, aClickAnywhereInTheEmailBoxTakesTheTypedAddress)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    ASSERT_FALSE(pickAFreeSlotByHand(add).isEmpty());
    auto* title = add->findChild<QLineEdit*>(QStringLiteral("manualTitle"));
    typeInto(title, QStringLiteral("Roof survey"));
    auto* box = add->findChild<QWidget*>(QStringLiteral("emailBox"));
    auto* email = add->findChild<QLineEdit*>(QStringLiteral("emailInput"));
    ASSERT_TRUE(box && email);
    // The click goes 30 pixels in from the box's right edge, so the box must be clearly wider than
    // the input. With a box of 500 and an input of 400 at its left, the click lands at 470, beyond
    // the input.
    ASSERT_GT(box->width(), email->width() + 60);
    const QPoint beyondInput(box->width() - 30, box->height() / 2);
    ASSERT_FALSE(email->geometry().contains(beyondInput));
    click(box, beyondInput);
    EXPECT_TRUE(email->hasFocus());
    // These keys go to whichever widget has the focus. Had the click on the box not moved it, the
    // address would have landed in the title, which is why the title's text is checked below.
    testing_support::typeIntoFocus(QStringLiteral("noor.haddad@cedarline.example"));
    testing_support::pressKey(Qt::Key_Return);
    EXPECT_EQ(title->text(), QStringLiteral("Roof survey"));
    EXPECT_EQ(ctrl()->attendees.peek(), QStringList { QStringLiteral("noor.haddad@cedarline.example") });
    EXPECT_TRUE(email->text().isEmpty());
    EXPECT_TRUE(add->findChild<QPushButton*>(QStringLiteral("manualCreate"))->isEnabled());

    // With a guest's chip before it, a click past the input still reaches it.
    typeInto(title, QStringLiteral(" 2"));
    // Typing into the title has taken the focus away again, so the next check is about this click.
    // The point is worked out anew because the chip may have changed the box's size.
    click(box, QPoint(box->width() - 30, box->height() / 2));
    EXPECT_TRUE(email->hasFocus());
    testing_support::typeIntoFocus(QStringLiteral("li.wen@cedarline.example"));
    testing_support::pressKey(Qt::Key_Return);
    // Two guests: the second address was added and the first one kept.
    EXPECT_EQ(ctrl()->attendees.peek().size(), 2);
    saveScreenshot(window.get(), QStringLiteral("meeting_add_email_box"));
}

TEST_F(MeetingPagesTest, todaysGridOffersOnlySlotsThatHaveNotBegun)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    click(add->tabStrip()->pill(1));
    flushEvents();
    // Today in the meeting's zone: its first slots began hours ago.
    const QTimeZone zone(ctrl()->zoneToSend().toUtf8());
    // Checked first, because an invalid zone would make the date and the slot times below
    // meaningless.
    ASSERT_TRUE(zone.isValid()) << ctrl()->zoneToSend().toStdString();
    // One moment, taken before the grid is loaded, serves both for the date and for the comparison
    // at the end. A slot that begins while the test is running is therefore not counted as already
    // begun.
    const QDateTime before = app_clock::nowUtc();
    const QDate today = app_clock::inZone(before, zone).date();
    const auto cellOf = [&] {
        for (QPushButton* cell : add->findChildren<QPushButton*>(QStringLiteral("calendarDay")))
            if (cell->isVisible() && cell->isEnabled() && cell->property("date").toDate() == today)
                return cell;
        // The cast gives both returns of the lambda the same pointer type.
        return static_cast<QPushButton*>(nullptr);
    };
    // The meeting's zone can be on another date than the application's clock. If it is still the
    // 31st there and already the 1st here, the calendar shows the new month and has to go back
    // one; the other way round it goes forward.
    if (!cellOf())
        click(add->findChild<QWidget*>(
            QString::fromLatin1(today < app_clock::today() ? "calendarPrevious" : "calendarNext")));
    ASSERT_TRUE(cellOf());
    click(cellOf());
    // The date is awaited along with the flag, since a flag that is not set says nothing about
    // which day the slots belong to.
    ASSERT_TRUE(spinUntil([&] { return ctrl()->selectedDate.peek() == today && !ctrl()->isSlotsLoading.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    const auto shownTiles = [&] {
        QList<QPushButton*> out;
        for (QPushButton* tile : add->findChildren<QPushButton*>(QStringLiteral("slotTile")))
            if (tile->isVisible())
                out << tile;
        return out;
    };
    // Late in the day none may be left, and a day without working hours (a
    // Sunday) shows its notice in place of the grid.
    ASSERT_TRUE(spinUntil(
        [&] { return shownTiles().size() == (ctrl()->hasFreeSlots.peek() ? ctrl()->timeSlots.peek().size() : 0); }));
    QStringList begun;
    for (QPushButton* tile : shownTiles()) {
        const auto bounds = meeting_schedule::slotBounds(today, tile->property("slotText").toString(), zone);
        ASSERT_TRUE(bounds) << tile->property("slotText").toString().toStdString();
        // Strictly earlier: a slot that starts at this very moment may still be offered. The texts
        // are gathered so that a failure lists the slots in question.
        if (bounds->first < before)
            begun << tile->text();
    }
    EXPECT_EQ(begun, QStringList()) << "slots offered that began before now";
    saveScreenshot(window.get(), QStringLiteral("meeting_add_manual_today"));
}

TEST_F(MeetingPagesTest, copyLinkWaitsUntilTheInvitationCodeIsKnown)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    // A profile answer still on its way could store the code again after it has been removed
    // below.
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The profile that names the code has not come yet.
    const QString key = QString::fromLatin1(boxkeys::invitationCode);
    KeyValueBox::remove(key);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Reads what the visible event type rows say about their link. The calls come after different
    // steps, so the labels are looked up each time.
    const auto shownLinks = [add] {
        QStringList out;
        // The whole text: a long link is shown cut with "…" at the card's edge.
        for (QLabel* l : add->findChildren<QLabel*>(QStringLiteral("eventTypeLink")))
            if (l->isVisible())
                out << (l->property("fullText").isValid() ? l->property("fullText").toString() : l->text());
        return out;
    };
    ASSERT_TRUE(spinUntil([&] { return !shownLinks().isEmpty(); }));
    for (const QString& text : shownLinks()) {
        // A link built from an empty code would have nothing between two slashes.
        EXPECT_FALSE(text.contains(QStringLiteral("/ext/meeting//"))) << text.toStdString();
        EXPECT_EQ(text, QStringLiteral("Booking link not ready yet"));
    }
    // Hides the fixture's capture of the same name for the rest of this test and holds just the
    // toasts shown from here on.
    testing_support::ToastCapture toasts;
    DtSecondaryButton* copy = nullptr;
    for (DtSecondaryButton* b : add->findChildren<DtSecondaryButton*>(QStringLiteral("eventCopy")))
        if (b->isVisible() && !copy)
            copy = b;
    ASSERT_TRUE(copy) << "the kit's outlined action, not a stock button";
    // Its row's Edit and Delete are the kit's icon buttons.
    for (const char* name : { "eventEdit", "eventDelete" }) {
        // Looked up under the copy button's parent, so they are the buttons of that same row.
        auto* b = copy->parentWidget()->findChild<DtIconButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        EXPECT_FALSE(b->iconName().isEmpty()) << name;
    }
    // A known text is put on the clipboard first. Finding it there after the click shows that
    // nothing was copied.
    QApplication::clipboard()->setText(QStringLiteral("held before"));
    click(copy);
    flushEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("held before")) << "no link with an empty segment";
    ASSERT_FALSE(toasts.failures().isEmpty());
    EXPECT_TRUE(toasts.messages().filter(QStringLiteral("Link copied")).isEmpty());

    // The code known now (the page stayed open): the link is built with it.
    KeyValueBox::write(key, QStringLiteral("HPT-7Q2K"));
    // The same button is pressed without opening the page again, so the link has to be built at
    // the click and not when the row was drawn.
    click(copy);
    flushEvents();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("/ext/meeting/HPT-7Q2K/"))) << copied.toStdString();
    // Something has to follow the code, as a link that ends there would name no event type.
    EXPECT_FALSE(copied.endsWith(u'/'));
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Link copied to clipboard")));

    // The profile brings the code: the cards show the whole link.
    KeyValueBox::remove(key);
    auto* home = core::find<HomeController>();
    ASSERT_TRUE(home);
    // Asks for the profile as the application does; its answer stores the code. The wait
    // afterwards is for the cards, which have to change on a page that stays open.
    testing_support::await(home->getUserSelfDetail());
    ASSERT_TRUE(spinUntil([&] {
        const QStringList links = shownLinks();
        return !links.isEmpty() && links.first().contains(QStringLiteral("/ext/meeting/HPT-7Q2K/"));
    })) << shownLinks().join(u'|').toStdString();
    // Takes the stored code out once more, so the test does not leave it behind in the key-value
    // box.
    KeyValueBox::remove(key);
}

TEST_F(MeetingPagesTest, theAddPageIsBuiltFromTheKitsControls)
{
    window->resize(1200, 700);
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    saveScreenshot(window.get(), QStringLiteral("meeting_add_link_1200x700"));
    // inherits() compares class names along the whole line of base classes, so subclasses are
    // found too: QSpinBox, QDateEdit and QTimeEdit all come under QAbstractSpinBox.
    const auto stockControls = [&] {
        QStringList found;
        for (QWidget* w : add->findChildren<QWidget*>())
            for (const char* stock : { "QCheckBox", "QComboBox", "QAbstractSpinBox" })
                if (w->inherits(stock))
                    found << QString::fromLatin1(stock) + QLatin1Char(' ') + w->objectName();
        return found;
    };
    EXPECT_EQ(stockControls(), QStringList());
    ASSERT_EQ(add->tabStrip()->count(), 2);

    // A working day's switch turns the day off through the server.
    int day = -1;
    // A copy of the week as it stands now. The day's index is used on later lists as well, which
    // works as long as the days keep their order.
    const QList<AvailabilityModel> hours = ctrl()->availabilityList.peek();
    for (int i = 0; i < hours.size() && day < 0; ++i)
        if (hours.at(i).isAvailable)
            day = i;
    ASSERT_GE(day, 0);
    const QString dayName = hours.at(day).dayName;
    // The seven rows share their object names, so a control is told apart by its accessible name,
    // which starts with the day's name. Null means that the row does not show that control at the
    // moment.
    const auto control = [&](const char* name) -> QWidget* {
        for (QWidget* w : add->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisible() && w->accessibleName().startsWith(dayName))
                return w;
        return nullptr;
    };
    // Its start opens the kit's time picker; the hour picked is stored.
    ASSERT_TRUE(control("availabilityStart"));
    click(control("availabilityStart"));
    QWidget* dial = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // Searched from the window, as the picker opens over the page and not inside it.
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("timePickerEdit")))
            if (w->isVisible())
                dial = w;
        return dial != nullptr;
    }));
    const QString before = hours.at(day).startTime;
    click(dial);
    // The two keys change the time without typing one, so the test only has to see that the start
    // differs from the one stored before.
    QTest::keyClick(dial, Qt::Key_Home);
    QTest::keyClick(dial, Qt::Key_Up);
    QWidget* ok = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("pickerOk")))
        if (w->isVisible())
            ok = w;
    ASSERT_TRUE(ok);
    click(ok);
    ASSERT_TRUE(spinUntil([&] { return ctrl()->availabilityList.peek().at(day).startTime != before; }));
    // The saving of the hour is allowed to finish before the switch sends the next change for the
    // same day.
    ASSERT_TRUE(testing_support::waitForAnswers());

    ASSERT_TRUE(spinUntil([&] { return control("availabilitySwitch") != nullptr; }));
    click(control("availabilitySwitch"));
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->availabilityList.peek().at(day).isAvailable; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_TRUE(spinUntil([&] { return control("availabilityStart") == nullptr; })) << "the day shows Unavailable";

    // The drawer's duration is the kit's dropdown.
    click(add->findChild<QWidget*>(QStringLiteral("addEventType")));
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(stockControls(), QStringList());
    QWidget* drawer = window->findChild<QWidget*>(QStringLiteral("eventTypeDrawer"));
    ASSERT_TRUE(drawer);
    // The drawer is found from the window, so the search through the add page does not vouch for
    // it and its widgets are gone through separately.
    for (const char* stock : { "QCheckBox", "QComboBox", "QAbstractSpinBox" })
        for (QWidget* w : drawer->findChildren<QWidget*>())
            EXPECT_FALSE(w->inherits(stock)) << stock;
    saveScreenshot(window.get(), QStringLiteral("meeting_event_type_drawer_1200x700"));
    click(drawer->findChild<QWidget*>(QStringLiteral("eventDrawerClose")));
    testing_support::waitUntilStill(window.get());

    click(add->tabStrip()->pill(1));
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(add->currentTab(), 1);
    EXPECT_EQ(stockControls(), QStringList());
    saveScreenshot(window.get(), QStringLiteral("meeting_add_manual_1200x700"));
}

TEST_F(MeetingPagesTest, enterInTheEventTypesNameCreatesIt)
{
    window->resize(1200, 700);
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    click(add->findChild<QWidget*>(QStringLiteral("addEventType")));
    testing_support::waitUntilStill(window.get());
    QWidget* drawer = window->findChild<QWidget*>(QStringLiteral("eventTypeDrawer"));
    ASSERT_TRUE(drawer);
    auto* name = drawer->findChild<QLineEdit*>(QStringLiteral("eventName"));
    ASSERT_TRUE(name && name->isVisible());
    // Taken before Enter. One more at the end shows that a single press made exactly one event
    // type and not two.
    const qsizetype before = ctrl()->eventTypes.peek().size();
    typeInto(name, QStringLiteral("Quick intro call"));
    QTest::keyClick(name, Qt::Key_Return);
    flushEvents();
    ASSERT_TRUE(spinUntil([&] {
        for (const MeetingTypeModel& t : ctrl()->eventTypes.peek())
            if (t.name == u"Quick intro call")
                return true;
        return false;
    })) << "Enter sent no create";
    EXPECT_EQ(ctrl()->eventTypes.peek().size(), before + 1);
    ASSERT_TRUE(testing_support::waitForAnswers());
}

TEST_F(MeetingPagesTest, theEventTypeRowsEndALongLinkInAnEllipsis)
{
    window->resize(1200, 700);
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The tooltip carries the whole link, while the label's own text may have been shortened. Rows
    // are therefore recognised by the tooltip.
    const auto links = [add] {
        QList<QLabel*> out;
        for (QLabel* l : add->findChildren<QLabel*>(QStringLiteral("eventTypeLink")))
            if (l->isVisible() && l->toolTip().contains(QStringLiteral("/ext/meeting/")))
                out << l;
        return out;
    };
    ASSERT_TRUE(spinUntil([&] { return !links().isEmpty(); }));
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meeting_event_type_links_1200x700"));
    bool anyCut = false;
    for (QFrame* row : add->findChildren<QFrame*>(QStringLiteral("eventTypeRow"))) {
        if (!row->isVisible())
            continue;
        // A text may end in an ellipsis but must not simply be cut off at the edge.
        EXPECT_TRUE(testing_support::textsCutShort(row).isEmpty())
            << testing_support::textsCutShort(row).join(u'\n').toStdString();
    }
    for (QLabel* l : links())
        anyCut = anyCut || l->text().endsWith(u'\u2026');
    // At least one link has to be long enough to be shortened at this window size; otherwise the
    // rows would pass without the ellipsis having been put to use.
    EXPECT_TRUE(anyCut) << "a link as long as the window is narrow ends in an ellipsis";
}

TEST_F(MeetingPagesTest, theManualTabsCaptionsAndBoxesLineUpOverTheCards)
{
    window->resize(1200, 700);
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    click(add->tabStrip()->pill(1));
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meeting_add_manual_aligned_1200x700"));
    // Gives a visible widget's place in the window's coordinates, so widgets with different
    // parents can be compared. If there is none, the failure is recorded under its name and an
    // empty rectangle returned.
    const auto at = [&](const char* name) -> QRect {
        QWidget* w = nullptr;
        for (QWidget* c : add->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (c->isVisible())
                w = c;
        EXPECT_TRUE(w) << name;
        return w ? QRect(w->mapTo(window.get(), QPoint()), w->size()) : QRect();
    };
    const QRect caption = at("manualDateCaption");
    const QRect duration = at("manualDurationBox");
    const QRect zone = at("manualZoneField");
    // The captions stand on one line, the two boxes side by side at one height.
    QRect durationCaption;
    // The loop runs once, as its step sets w to null, and merely keeps w local. The caption has no
    // name to look for, so it is taken as the visible direct child beside the duration box under
    // the same parent.
    for (QWidget* w = add->findChild<QWidget*>(QStringLiteral("manualDurationBox")); w; w = nullptr)
        if (QWidget* box = w->parentWidget())
            for (QWidget* c : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (c != w && c->isVisible())
                    durationCaption = QRect(c->mapTo(window.get(), QPoint()), c->size());
    EXPECT_EQ(caption.top(), durationCaption.top());
    EXPECT_EQ(duration.top(), zone.top());
    EXPECT_EQ(duration.height(), zone.height());
    // The duration stands over the slot card, as the caption over the calendar.
    QList<QWidget*> cards;
    for (QWidget* c : add->findChildren<QWidget*>(QStringLiteral("addMeetingCard")))
        if (c->isVisible())
            cards << c;
    ASSERT_EQ(cards.size(), 2);
    // findChildren gives the cards in the order of the object tree, so they are sorted by their
    // left edge to make the first the calendar's and the last the slots'.
    std::sort(cards.begin(), cards.end(), [&](QWidget* a, QWidget* b) {
        return a->mapTo(window.get(), QPoint()).x() < b->mapTo(window.get(), QPoint()).x();
    });
    EXPECT_EQ(cards.first()->mapTo(window.get(), QPoint()).x(), caption.left());
    EXPECT_EQ(cards.last()->mapTo(window.get(), QPoint()).x(), duration.left());
    EXPECT_EQ(testing_support::cutAtTheSides(add), QStringList());
}

TEST_F(MeetingPagesTest, aMeetingIsRescheduledOnItsEditPage)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    DtFrozenTableShell* shell = page->tableShell();
    QAbstractItemView* frozen = shell->frozenView();
    // The index comes from the page's model and is used on the frozen view, so that view has to
    // show this very model for the title's rectangle to be found.
    const QModelIndex title = page->tableModel()->index(0, MeetingTableModel::Title);
    // Read before the click, so it is the id of the row as it was shown when clicked.
    const qint64 id = page->tableModel()->meetingAt(0).id;
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(title).center());
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<MeetingEditScreenDesktop*>(topPage()) != nullptr; }));
    auto* edit = qobject_cast<MeetingEditScreenDesktop*>(topPage());
    EXPECT_EQ(edit->meetingId(), id);
    // Page and controller must agree on the meeting, as the update is sent for the id checked
    // further down.
    EXPECT_EQ(ctrl()->editingMeetingId.peek(), id);
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->isSlotsLoading.peek(); }));
    // The calendar opens on the meeting's month, its day chosen.
    ASSERT_TRUE(ctrl()->selectedDate.peek());
    // The meeting's present day is passed as the one to avoid. The date in the request then proves
    // a change and not merely a repeat.
    QPushButton* day = laterWorkingDayCell(edit, ctrl()->selectedDate.peek());
    ASSERT_TRUE(day);
    const QDate picked = day->property("date").toDate();
    click(day);
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->isSlotsLoading.peek() && freeSlotTile(edit); }));
    click(freeSlotTile(edit));
    flushEvents();
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meeting_edit"));
    click(edit->findChild<QWidget*>(QStringLiteral("editUpdate")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Meeting updated successfully")); }));
    // The id is part of the path and the method is PUT, so only an update of this meeting matches.
    // The temporary string lives until the call has returned, which keeps its c_str() valid.
    const auto seen = server().lastRequest(("/meetings/" + std::to_string(id) + "/").c_str(), "PUT");
    ASSERT_TRUE(seen);
    const json::Object body = json::parseObject(QByteArray::fromStdString(seen->body)).value();
    EXPECT_EQ(json::toQString(body.at("meeting_date").as_string()), picked.toString(Qt::ISODate));
    // The day is sent twice, alone and at the head of the start time, and both must be the one
    // picked: for 2030-03-05 the start has to begin with "2030-03-05".
    EXPECT_TRUE(json::toQString(body.at("start").as_string()).startsWith(picked.toString(Qt::ISODate)));
    ASSERT_TRUE(spinUntil([&] { return nav()->entries.peek().size() == 1; }));
}

TEST_F(MeetingPagesTest, theMeetingDetailsSlotGridWrapsToTheSmallestWindowWithoutASidewaysScroll)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    QAbstractItemView* frozen = page->tableShell()->frozenView();
    const QModelIndex title = page->tableModel()->index(0, MeetingTableModel::Title);
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(title).center());
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<MeetingEditScreenDesktop*>(topPage()) != nullptr; }));
    auto* edit = qobject_cast<MeetingEditScreenDesktop*>(topPage());
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->isSlotsLoading.peek(); }));
    QPushButton* day = laterWorkingDayCell(edit, ctrl()->selectedDate.peek());
    ASSERT_TRUE(day);
    click(day);
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->isSlotsLoading.peek() && freeSlotTile(edit); }));
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meeting_details_1200x700"));
    EXPECT_EQ(testing_support::cutAtTheSides(edit), QStringList());
    // Nothing of the page waits behind a sideways scroll, whatever the fonts' widths.
    for (QScrollArea* area : edit->findChildren<QScrollArea*>())
        EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << area->objectName().toStdString();
    // Page and tiles are both measured in the window's coordinates, so their left and right edges
    // can be compared directly.
    const QRect shown(edit->mapTo(window.get(), QPoint()), edit->size());
    int tiles = 0;
    for (QWidget* tile : edit->findChildren<QWidget*>(QStringLiteral("slotTile"))) {
        if (!tile->isVisible())
            continue;
        ++tiles;
        const QRect r(tile->mapTo(window.get(), QPoint()), tile->size());
        EXPECT_GE(r.left(), shown.left());
        EXPECT_LE(r.right(), shown.right());
        // A tile narrower than its size hint has less room than its text asks for.
        EXPECT_GE(tile->width(), tile->sizeHint().width()) << "a tile's time is cut";
    }
    // Without this a grid that shows no tiles would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(tiles, 0);
}

TEST_F(MeetingPagesTest, theSchedulerInAContactProfileBooksWithTheContact)
{
    openShell(kMasterAdmin);
    const json::Array contacts = serverContacts(5);
    ASSERT_FALSE(contacts.empty());
    const json::Object first = contacts.at(0).as_object();
    const qint64 contactId = json::Reader(first).integer("id");
    const QString contactEmail = json::Reader(first).string("email");
    auto* profile = openContactMeetingTab(contactId);
    ASSERT_TRUE(profile);
    auto* panel = profile->findChild<DesktopMeetingScheduler*>();
    ASSERT_TRUE(panel);
    // The same wait as in openMeetings(), needed here because this test gets to the scheduler by
    // another way.
    ASSERT_TRUE(spinUntil([] {
        auto* i = core::find<IntegrationController>();
        return i && i->gmailStatus.peek().has_value();
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(ctrl()->modelName.peek(), u"contact");
    EXPECT_EQ(ctrl()->modelId.peek(), QString::number(contactId));
    // A contact without an address cannot be put in as a guest, so there is nothing to expect. In
    // that case a guest is typed by hand further down, before the meeting is created.
    if (!contactEmail.isEmpty()) {
        EXPECT_TRUE(ctrl()->attendees.peek().contains(contactEmail));
    }
    QPushButton* day = laterWorkingDayCell(panel);
    ASSERT_TRUE(day);
    click(day);
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->isSlotsLoading.peek() && freeSlotTile(panel); }));
    click(freeSlotTile(panel));
    typeInto(panel->findChild<QWidget*>(QStringLiteral("schedulerTitle")), QStringLiteral("Intro call"));
    if (contactEmail.isEmpty()) {
        auto* email = panel->findChild<QLineEdit*>(QStringLiteral("emailInput"));
        typeInto(email, QStringLiteral("someone@example.com"));
        QTest::keyClick(email, Qt::Key_Return);
    }
    // A rejected address only shows the error.
    auto* email = panel->findChild<QLineEdit*>(QStringLiteral("emailInput"));
    typeInto(email, QStringLiteral("not-an-address@x"));
    QTest::keyClick(email, Qt::Key_Return);
    flushEvents();
    EXPECT_TRUE(panel->findChild<QWidget*>(QStringLiteral("emailError"))->isVisible());
    // The rejected text is cleared, so the meeting is created with an empty input and just the
    // guests accepted before.
    email->clear();
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meeting_contact_tab"));
    click(panel->findChild<QWidget*>(QStringLiteral("schedulerCreate")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Meeting created successfully")); }));
    const auto seen = server().lastRequest("/meetings/", "POST");
    ASSERT_TRUE(seen);
    const json::Object sent = json::parseObject(QByteArray::fromStdString(seen->body)).value();
    EXPECT_EQ(json::toQString(sent.at("model_name").as_string()), u"contact");
    // The id is a number in the contact's data but travels as a string in the request.
    EXPECT_EQ(json::toQString(sent.at("model_id").as_string()), QString::number(contactId));
    // The panel stays; leaving the profile clears the record.
    EXPECT_EQ(topPage(), profile);
    nav()->pop();
    flushEvents();
    // The controller has to outlive the profile, with just the record taken out of it, or the next
    // two checks could not be made.
    ASSERT_TRUE(ctrl());
    EXPECT_TRUE(ctrl()->modelName.peek().isEmpty());
    EXPECT_TRUE(ctrl()->modelId.peek().isEmpty());
}

// A contact's Meeting tab puts the contact in the form as its guest; Add New
// on the Meetings page afterwards starts a meeting of no record, with no guest.
TEST_F(MeetingPagesTest, addNewAfterAProfilesMeetingTabStartsWithNoGuest)
{
    openShell(kMasterAdmin);
    qint64 contactId = 0;
    QString contactEmail;
    // Stops at the first contact that has an address. Id and address are read from the same row,
    // so they belong together; if no row has one, the address stays empty and the assertion below
    // fails.
    for (const json::Value& row : serverContacts(20)) {
        contactEmail = json::Reader(row.as_object()).string("email");
        contactId = json::Reader(row.as_object()).integer("id");
        if (!contactEmail.isEmpty())
            break;
    }
    ASSERT_FALSE(contactEmail.isEmpty());
    auto* profile = openContactMeetingTab(contactId);
    ASSERT_TRUE(profile);
    ASSERT_TRUE(profile->findChild<DesktopMeetingScheduler*>());
    // Makes sure that the contact really was a guest in the form. Otherwise finding no guests at
    // the end would prove nothing.
    ASSERT_TRUE(spinUntil([&] { return ctrl()->attendees.peek().contains(contactEmail); }));

    // Leaves by the sidebar with the profile still open, not by going back. openMeetings() would
    // open the shell again, so its steps are done here by hand.
    click(sidebar()->itemFor(QStringLiteral("meetings")));
    flushEvents();
    auto* page = qobject_cast<MeetingsScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([page] { return page->tableModel()->rowCount() == 20; }));
    AddMeetingScreenDesktop* add = openAddPage(page);
    ASSERT_TRUE(add);
    click(add->tabStrip()->pill(1));
    flushEvents();
    EXPECT_TRUE(ctrl()->attendees.peek().isEmpty());
    EXPECT_TRUE(ctrl()->modelId.peek().isEmpty());
    // The controller's list may be empty while an old chip is still drawn, so the visible labels
    // are checked for the address too.
    for (QLabel* l : add->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().contains(contactEmail)) << l->text().toStdString();
    saveScreenshot(window.get(), QStringLiteral("meeting_add_after_profile"));
}

TEST_F(MeetingPagesTest, anEditPageClosedWhileItsSlotsLoadIsGone)
{
    MeetingsScreenDesktop* page = openMeetings();
    ASSERT_TRUE(page);
    // The half second keeps the slots' answer on its way long enough for the page to be closed
    // first. It is armed after the meetings page has settled, so the edit page's request is the
    // one held back.
    server().delayNext("/google/calendar/slots/", 500);
    QAbstractItemView* frozen = page->tableShell()->frozenView();
    click(frozen->viewport(), frozen->visualRect(page->tableModel()->index(0, MeetingTableModel::Title)).center());
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<MeetingEditScreenDesktop*>(topPage()) != nullptr; }));
    // Pressed as soon as the page is on top, with no wait for the slots as in the other edit
    // tests.
    click(topPage()->findChild<QWidget*>(QStringLiteral("editClose")));
    flushEvents();
    EXPECT_EQ(nav()->entries.peek().size(), 1);
    // Lets the late answer arrive with its page gone. The checks after it show that it neither
    // disturbs the meetings page nor leaves a chosen day in the controller.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_EQ(rootPage(), page);
    EXPECT_FALSE(ctrl()->selectedDate.peek());
}
