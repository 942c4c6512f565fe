// The single-column contact profile against the stand-in: which record it
// shows, its tabs, its actions and the links they hand to the system.

#include "pages/dev/fit_check.h"
#include "../contacts/window_fixture.h"
#include "../support/screen_support.h"
#include "../support/time_zone.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "controller/add_page_note_controller.h"
#include "controller/contact_detail_controller.h"
#include "controller/home_contacts.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/contact/contact_logs_response.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "pages/contacts/compact/add_note_page.h"
#include "pages/contacts/compact/contact_profile_screen.h"
#include "pages/contacts/compact/contact_profile_tabs.h"
#include "pages/shared/records/compact_log_rows.h"
#include "pages/shared/profile/contact_dialogs.h"
#include "pages/shared/records/add_deal_screen.h"
#include "routes/app_pages.h"
#include "utils/activity_log.h"
#include "utils/link_launcher.h"
#include "pages/dev/contact_screens_gallery.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Runs the profile in the phone window and catches outgoing links. The tests and the screens meet
// in one ContactDetailController: a test sets or reads its state there while the screen shows the
// result.
class CompactProfileTest : public ContactsPhoneWindowTest {
protected:
    void SetUp() override
    {
        ContactsPhoneWindowTest::SetUp();
        // Takes the place of the real opener, so links land in `opened` and nothing leaves the
        // test. Returning true reports the link as opened.
        previousOpener = LinkLauncher::setOpener([this](const QUrl& url, LaunchMode) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    void TearDown() override
    {
        // The installed opener captures this fixture, so the previous one goes back before the
        // fixture is torn down.
        LinkLauncher::setOpener(previousOpener);
        ContactsPhoneWindowTest::TearDown();
    }

    // Returns the registered controller, or registers one if there is none, so repeated calls
    // reach the same instance as long as it stays registered.
    ContactDetailController* shared()
    {
        if (auto* c = core::find<ContactDetailController>())
            return c;
        return core::ServiceLocator::instance().put(
            std::make_unique<ContactDetailController>(), core::PutOptions { QString(), true });
    }

    // Places a profile and waits until its body reads "profile". The check is an EXPECT because a
    // fatal assertion cannot be used in a function that returns a value; on a timeout the screen
    // is still returned, with its state in the message.
    ContactProfileScreen* open(std::optional<qint64> id, bool master = false)
    {
        auto* screen = place(new ContactProfileScreen(id, master));
        EXPECT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }))
            << screen->bodyState().toStdString();
        testing_support::flushEvents();
        return screen;
    }

    // A missing or hidden name label gives an empty string, so a name left in a hidden label does
    // not count as shown.
    static QString shownName(QWidget* screen)
    {
        auto* l = screen->findChild<QLabel*>(QStringLiteral("profileName"));
        return l && l->isVisible() ? l->text() : QString();
    }

    // Compares whole label texts, not parts of them, and skips hidden labels.
    static bool shows(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // Picks the entry of the screen's three-dot menu that reads `label`.
    void pickMore(QWidget* screen, const QString& label)
    {
        auto* more = screen->findChild<CommonPopMenu*>(QStringLiteral("profileMoreMenu"));
        ASSERT_NE(more, nullptr);
        ASSERT_TRUE(more->isVisible());
        click(more);
        DtMenu* menu = more->menu();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items().at(i).text == label) {
                // The list paints its entries itself as far as this click is concerned: the point
                // comes from the item's rectangle and is sent to the list. The first entry with
                // the label wins.
                click(menu->list(), menu->itemRect(i).center());
                return;
            }
        // Reached when no entry matched. Like the assertions above, it ends this helper but not
        // the test that called it.
        FAIL() << "no entry " << label.toStdString();
    }

    // Switches tabs through a real click rather than by setting the index. In these tests 0 is the
    // overview, 1 the deals and 2 the notes. It returns once the index has changed and the screen
    // has had time to settle.
    void selectTab(ContactProfileScreen* screen, int index)
    {
        auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("profileTabs"));
        ASSERT_NE(strip, nullptr);
        const QPoint at = strip->buttonRect(index).center();
        QWidget* target = strip->childAt(at);
        ASSERT_NE(target, nullptr);
        // The click goes to the child found at the button's centre, so the point is converted from
        // the strip's coordinates to that child's.
        click(target, target->mapFrom(strip, at));
        ASSERT_TRUE(spinUntil([screen, index] { return screen->tabController()->index() == index; }));
        testing_support::waitUntilStill(screen);
    }

    LinkLauncher::Opener previousOpener;
    // Links in the order they were handed over, fully encoded, so expectations spell out escapes
    // such as %20 for a space.
    QStringList opened;
};

// A screen takes its contact from the route id when it gets one, else from the controller's active
// id. With neither it shows the invalid state and loads no profile.
TEST_F(CompactProfileTest, opensByRouteIdAndByTheActiveContactId)
{
    ContactProfileScreen* byRoute = open(1);
    EXPECT_EQ(shownName(byRoute), QStringLiteral("Aisha Bello"));
    EXPECT_EQ(shared()->contactId.peek(), std::optional<qint64>(1));
    EXPECT_EQ(byRoute->tabController()->length(), 3);
    // Deleted by hand, since what closing does to the controller is the next thing checked.
    delete byRoute;
    // Closing lets the active contact go; the controller stays.
    EXPECT_EQ(shared()->contactId.peek(), std::nullopt);
    ASSERT_TRUE(core::isRegistered<ContactDetailController>());

    // The constructor gets no id below, so this value is the one it has to pick up.
    shared()->contactId = 2;
    ContactProfileScreen* byActive = open(std::nullopt);
    EXPECT_EQ(byActive->contactId(), std::optional<qint64>(2));
    EXPECT_EQ(shownName(byActive), QStringLiteral("Tomás Herrera"));
    delete byActive;

    // Closing the last screen released the active id again, so here neither source has a contact.
    auto* none = place(new ContactProfileScreen(std::nullopt, false));
    EXPECT_EQ(none->bodyState(), QStringLiteral("invalid"));
    EXPECT_TRUE(shows(none, QStringLiteral("Invalid contact id")));
}

// Guards the switch between contacts on a shared controller: the old record may still be held, or
// still be on its way, when the new screen opens. The name is watched throughout, not just at the
// end.
TEST_F(CompactProfileTest, contactBOpenedWhileAIsHeldOrLoadingNeverShowsA)
{
    // Fills the controller with contact 1 before a screen exists.
    await(shared()->fetchContactDetails(1));
    ASSERT_TRUE(shared()->contactDetails.peek());

    // A is held: B shows the placeholder, then B.
    auto* b = new ContactProfileScreen(3, false);
    // Read before the screen is placed, so the placeholder has to be chosen by the constructor and
    // not by a later update.
    EXPECT_EQ(b->bodyState(), QStringLiteral("loading"));
    place(b);
    bool sawA = false;
    // Runs on each poll of spinUntil. The flag stays set once the wrong name has been seen, so a
    // brief flash between two polls of the right state is still reported if a poll catches it.
    const auto watch = [&] {
        sawA = sawA || shows(b, QStringLiteral("Aisha Bello"));
        return b->bodyState() == QLatin1String("profile");
    };
    ASSERT_TRUE(spinUntil(watch));
    EXPECT_FALSE(sawA);
    EXPECT_EQ(shownName(b), QStringLiteral("Emily Nakamura"));
    delete b;

    // A still loading (slowly): the profile of B waits for it to end, then asks for B.
    server().delayNext("/contacts/1/", 400);
    // The held record is dropped first, leaving the running load as the one source of the old
    // name.
    shared()->contactDetails = std::nullopt;
    auto loadingA = shared()->fetchContactDetails(1);
    // Makes sure the case is real: if the load had already ended, the rest would pass without
    // testing the overlap.
    ASSERT_TRUE(shared()->isLoading.peek());
    auto* b2 = new ContactProfileScreen(4, false);
    EXPECT_EQ(b2->bodyState(), QStringLiteral("loading"));
    place(b2);
    sawA = false;
    const auto watch2 = [&] {
        sawA = sawA || shows(b2, QStringLiteral("Aisha Bello"));
        return b2->bodyState() == QLatin1String("profile");
    };
    ASSERT_TRUE(spinUntil(watch2)) << b2->bodyState().toStdString();
    EXPECT_FALSE(sawA);
    EXPECT_EQ(shownName(b2), QStringLiteral("Marcus Whitfield"));
    // The first load is awaited to its end, so it does not outlast the test.
    await(std::move(loadingA));
}

// The master flag changes both the path asked for and what is built: one tab in place of three.
TEST_F(CompactProfileTest, masterContactShowsTheOverviewOnlyWithoutMoreMenu)
{
    ContactProfileScreen* screen = open(11, true);
    EXPECT_EQ(server().lastRequest("/mastercontacts/11/")->method, "GET");
    EXPECT_EQ(screen->tabController()->length(), 1);
    // Looks for a null pointer, so the menu must not be built at all; a hidden one would fail.
    EXPECT_EQ(screen->findChild<CommonPopMenu*>(QStringLiteral("profileMoreMenu")), nullptr);
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("activityLogsTab")), nullptr);
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("overviewTab")), nullptr);
}

TEST_F(CompactProfileTest, deleteRemovesOnlyThisContact)
{
    ContactProfileScreen* screen = open(5);
    pickMore(screen, QStringLiteral("Delete contact"));
    auto* dialog = host->findChild<ContactConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The result is read back by request and not from the screen, which could drop the contact
    // without the record being deleted.
    const auto gone = rawGet("/contacts/5/");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);
    // The ids on either side of 5 must still answer 200, which would show a delete that reached
    // too far.
    for (int other : { 4, 6 }) {
        const auto kept = rawGet("/contacts/" + std::to_string(other) + "/");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->status, 200) << other;
    }
}

// A load that fails is a failure with Retry: the screen never asks again on
// its own, whether the server dropped the connection or refused.
TEST_F(CompactProfileTest, aFailedLoadShowsItsReasonWithRetryAndAsksAgainOnlyWhenRetried)
{
    struct Case {
        const char* name;
        QByteArray answer; // empty: the connection is dropped
        // Empty when the exact wording is left open; then the error label just has to hold some
        // text.
        QString reason;
    };
    const Case cases[] = {
        { "an unreachable server", {}, QString() },
        { "a server error",
            testing_support::RawHttpPeer::answer(503, "application/json", R"({"detail":"Down for maintenance"})"),
            QStringLiteral("The server ran into a problem. Try again in a moment.") },
    };
    // Kept so that the last part of each pass can point the client back to the server that
    // answers.
    const QString standIn = QString::fromStdString(server().baseUrl());
    // The call options, as the contacts list asked for them before a profile
    // opened from it: the count below is the profile's own requests.
    HomeContacts* home = HomeContacts::find();
    ASSERT_TRUE(home);
    home->loadCallOptionsOnce();
    ASSERT_TRUE(spinUntil([home] { return !home->callStatusList.peek().isEmpty(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new peer per pass starts its request count afresh. It is declared inside the loop, so
        // it is gone before the next case begins.
        testing_support::RawHttpPeer peer(c.answer);
        testing_support::useBaseUrl(peer.baseUrl());
        // The first pass ends with contact 3 loaded. Without this reset the second pass would
        // start with that very record already held.
        shared()->contactDetails = std::nullopt;
        auto* screen = place(new ContactProfileScreen(3, false));
        QPushButton* retry = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            // Looked up on each poll, because the button may not exist until the failure is shown.
            retry = screen->findChild<QPushButton*>(QStringLiteral("compactListRetry"));
            return retry && retry->isVisible();
        }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        // The baseline for the rest of the pass. Its upper bound below is three requests with up
        // to three tries each, 3 x 3 = 9.
        const int asked = peer.requestCount();
        EXPECT_GE(asked, 1);
        // The record, its log and the calendar status; a dropped connection
        // is tried again by the network layer itself, twice at most.
        EXPECT_LE(asked, 9);
        ASSERT_TRUE(testing_support::waitForAnswers());
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        // The waits were repeated since the count was taken, which gives a screen that retries by
        // itself the chance to show it.
        EXPECT_EQ(peer.requestCount(), asked) << "nothing asked again without a tap";
        EXPECT_EQ(screen->bodyState(), QStringLiteral("error"));
        auto* text = screen->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        if (!c.reason.isEmpty())
            EXPECT_EQ(text->text(), c.reason);
        else
            EXPECT_FALSE(text->text().isEmpty());
        // A failed load must not be passed off as an empty record.
        EXPECT_FALSE(shows(screen, QStringLiteral("No Contact Yet")));
        testing_support::saveScreenshot(window.get(), QStringLiteral("compact_contact_profile_failed_360x724"));

        // Retry asks once more, and fails again the same way.
        click(retry);
        // Waiting for the count to rise first matters: the old Retry button may still be visible,
        // and the next wait would then end before the new request was made.
        ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
        ASSERT_TRUE(spinUntil([&] {
            // The pointer is fetched again, since the view may have been rebuilt after the click.
            retry = screen->findChild<QPushButton*>(QStringLiteral("compactListRetry"));
            return retry && retry->isVisible();
        }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        // The retry may cost no more than the first load did: if that took 3 requests, the total
        // may reach 6.
        EXPECT_LE(peer.requestCount(), 2 * asked);

        // Back in reach, Retry shows the contact.
        testing_support::useBaseUrl(standIn);
        click(retry);
        ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }));
        EXPECT_EQ(shownName(screen), QStringLiteral("Emily Nakamura"));
        // The profile goes before the peer does, and before the next pass places its own.
        delete screen;
        testing_support::flushEvents();
    }
}

// Two profiles on the stack: only the one shown drives the shared
// controller; the one under it asks for nothing until it shows again.
TEST_F(CompactProfileTest, aProfileUnderAnotherReactsToNothingAndLoadsItsOwnContactWhenShownAgain)
{
    placeRouteStack();
    auto& nav = core::Navigator::instance();
    // Opened through the navigator and not with place(), so that the second profile is stacked on
    // the first and both stay alive.
    nav.to(QStringLiteral("/contact-profile"), QVariantMap { { QStringLiteral("id"), 1 } });
    // The cast gives null if the route led to a page of another type, which the next line catches.
    auto* a = qobject_cast<ContactProfileScreen*>(nav.currentPage());
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(spinUntil([a] { return a->bodyState() == QLatin1String("profile"); }));
    EXPECT_EQ(shownName(a), QStringLiteral("Aisha Bello"));

    nav.to(QStringLiteral("/contact-profile"), QVariantMap { { QStringLiteral("id"), 3 } });
    auto* b = qobject_cast<ContactProfileScreen*>(nav.currentPage());
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(spinUntil([b] { return b->bodyState() == QLatin1String("profile"); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    // Both counts are taken once things are quiet. After another quiet spell they must be
    // unchanged, which covers the hidden profile as well as the visible one.
    const int askedA = calls("/contacts/1/"), askedB = calls("/contacts/3/");
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    EXPECT_EQ(calls("/contacts/1/"), askedA) << "the covered profile asked for its contact";
    EXPECT_EQ(calls("/contacts/3/"), askedB);
    EXPECT_EQ(shownName(b), QStringLiteral("Emily Nakamura"));
    // The active id belongs to the profile on top.
    EXPECT_EQ(shared()->contactId.peek(), std::optional<qint64>(3));

    ASSERT_TRUE(nav.back());
    ASSERT_TRUE(spinUntil([a] { return a->isVisible() && a->bodyState() == QLatin1String("profile"); }));
    // The body may already read "profile" from before it was covered, so the wait is also on the
    // name.
    ASSERT_TRUE(spinUntil([a] { return shownName(a) == QLatin1String("Aisha Bello"); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    // Loading once more or not at all are both accepted. After a further wait the count must stand
    // still, so a reload that keeps repeating would show up.
    const int afterBack = calls("/contacts/1/");
    EXPECT_LE(afterBack, askedA + 1) << "shown again, it loads its own contact once";
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    EXPECT_EQ(calls("/contacts/1/"), afterBack);
    EXPECT_EQ(calls("/contacts/3/"), askedB);
    // Going back moves the active id from 3 to 1 again.
    EXPECT_EQ(shared()->contactId.peek(), std::optional<qint64>(1));
    nav.clear();
}

// Master contacts that could not be loaded are a failure with Retry, never
// "No contacts found".
TEST_F(CompactProfileTest, masterContactsThatFailToLoadShowTheFailureWithRetry)
{
    placeRouteStack();
    testing_support::RawHttpPeer peer; // every connection dropped
    testing_support::useBaseUrl(peer.baseUrl());
    core::Navigator::instance().to(QStringLiteral("/master-contacts"));
    // Taken right after the navigation, while the list has yet to load, so the failure appears on
    // this same page.
    QWidget* screen = core::Navigator::instance().currentPage();
    ASSERT_TRUE(screen);
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // Null until the failure view has built its button.
        retry = screen->findChild<QPushButton*>(QStringLiteral("compactListRetry"));
        return retry && retry->isVisible();
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The empty-list text would tell the user there are no contacts, when in truth the answer
    // never came.
    EXPECT_FALSE(shows(screen, QStringLiteral("No contacts found")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("master_contacts_unreachable_360x724"));
    const int asked = peer.requestCount();
    click(retry);
    // A rise in the count is enough to show that the tap sent a new request; the peer drops that
    // one too.
    ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    core::Navigator::instance().clear();
}

// Covers an answer that comes in after its screen is gone.
TEST_F(CompactProfileTest, closingWhileItLoadsIsSafe)
{
    // Holds the answer back, so the load is still under way when the screen is deleted.
    server().delayNext("/contacts/7/", 300);
    auto* screen = place(new ContactProfileScreen(7, false));
    EXPECT_EQ(screen->bodyState(), QStringLiteral("loading"));
    delete screen;
    // Lets the late answer arrive with no screen left to receive it.
    ASSERT_TRUE(testing_support::waitForAnswers());
    testing_support::flushEvents();
    // The active id was released on closing, and the late answer must not have set it again.
    EXPECT_EQ(shared()->contactId.peek(), std::nullopt);
}

// The overview holds a short extract of the log and the notes tab the whole of it. Both are
// compared with the log held by the controller, not with a fixed number.
TEST_F(CompactProfileTest, viewAllSwitchesToNotesWhichGroupsTheWholeLogByDay)
{
    ContactProfileScreen* screen = open(8);
    // The log is waited for separately, because open() waits for the profile body alone.
    ASSERT_TRUE(spinUntil([this] { return shared()->contactLogs.peek().has_value(); }));
    testing_support::flushEvents();
    auto* viewAll = screen->findChild<QPushButton*>(QStringLiteral("viewAllLogs"));
    ASSERT_NE(viewAll, nullptr);
    ASSERT_TRUE(viewAll->isVisible());
    const int logs = int(shared()->contactLogs.peek()->logs.size());
    auto* overview = screen->findChild<QWidget*>(QStringLiteral("overviewTab"));
    // At most three entries: a log of 8 shows 3, a log of 2 shows 2.
    EXPECT_EQ(overview->findChildren<QWidget*>(QStringLiteral("contactLogItem")).size(), std::min(3, logs));
    click(viewAll);
    ASSERT_TRUE(spinUntil([screen] { return screen->tabController()->index() == 2; }));
    auto* notes = screen->findChild<QWidget*>(QStringLiteral("activityLogsTab"));
    ASSERT_TRUE(spinUntil([notes] { return notes->isVisible(); }));
    // Here the full count is expected, without the limit of three.
    EXPECT_EQ(notes->findChildren<QWidget*>(QStringLiteral("contactLogItem")).size(), logs);
    EXPECT_FALSE(notes->findChildren<QWidget*>(QStringLiteral("daySeparator")).isEmpty());
    // Back on the Overview, the whole log seen keeps it no wider than the phone.
    selectTab(screen, 0);
    EXPECT_EQ(fit_check::widerThanTheFrame(window.get()), QStringList());
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("contact_overview_after_view_all_360x724"));
}

// Follows a note from the input field to the posted body and back into the visible log.
TEST_F(CompactProfileTest, aNoteTypedAndAddedLandsInTheLogEscaped)
{
    ContactProfileScreen* screen = open(2);
    selectTab(screen, 2);
    auto* input = screen->findChild<QTextEdit*>(QStringLiteral("noteInput"));
    ASSERT_NE(input, nullptr);
    click(input);
    testing_support::typeIntoFocus(QStringLiteral("Call <back> soon"));
    click(screen->findChild<QWidget*>(QStringLiteral("addNoteButton")));
    // Waits for the post itself before waiting for answers, as right after the click it may not
    // have been sent yet.
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/custom_log/") > 0; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The angle brackets are escaped before sending, so "<back>" travels as "&lt;back&gt;" and
    // cannot be taken for a tag.
    const json::Object body = lastBody("/contacts/custom_log/", "POST");
    EXPECT_EQ(json::Reader(body).string("message"), QStringLiteral("Call &lt;back&gt; soon"));
    // The note comes back in the log with its text, never as "custom log".
    auto* notes = screen->findChild<QWidget*>(QStringLiteral("activityLogsTab"));
    ASSERT_NE(notes, nullptr);
    // Searches the HTML source of the visible descriptions, which is why the expected text is the
    // escaped form and not what the user reads.
    const auto described = [notes](const QString& text) {
        for (AppHtmlView* v : notes->findChildren<AppHtmlView*>(QStringLiteral("logDescription")))
            if (v->isVisible() && v->html().contains(text))
                return true;
        return false;
    };
    ASSERT_TRUE(spinUntil([&] { return described(QStringLiteral("Call &lt;back&gt; soon")); }));
    EXPECT_FALSE(described(QStringLiteral("custom log")));
}

// A note saved in the note editor reads back in the profile's log, in its
// recent activity and on its Notes tab, as the plain text written.
TEST_F(CompactProfileTest, aNoteSavedInTheEditorReadsBackInTheLogAsWritten)
{
    // The width matters to the last part of the test, and the picture's name states this size.
    ASSERT_EQ(window->size(), QSize(360, 724));
    // The tags are part of what was typed. They must come back as characters and not turn the word
    // bold.
    const QString written = QStringLiteral("Call back after the <b>budget</b> review");
    // The editor is given this object's address, so the controller has to outlive it; the editor
    // is deleted further down, before the function ends.
    AddNoteController notes;
    auto* editor = place(new AddNotePage(&notes, 2));
    click(editor->findChild<QPlainTextEdit*>(QStringLiteral("noteText")));
    testing_support::typeIntoFocus(written);
    click(editor->findChild<QPushButton*>(QStringLiteral("noteSave")));
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/notes/") > 0; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    delete editor;

    ContactProfileScreen* screen = open(2);
    ASSERT_TRUE(spinUntil([this] { return shared()->contactLogs.peek().has_value(); }));
    testing_support::flushEvents();
    // Collects the visible notes below a widget and checks on the way that their labels use plain
    // text. With automatic format detection Qt could render the tags.
    const auto noteTexts = [](QWidget* under) {
        QStringList out;
        for (QLabel* l : under->findChildren<QLabel*>(QStringLiteral("logNoteText")))
            if (l->isVisible()) {
                EXPECT_EQ(l->textFormat(), Qt::PlainText);
                out << l->text();
            }
        return out;
    };
    // Comparing the whole list also rules out a second copy of the note.
    EXPECT_EQ(noteTexts(screen->findChild<QWidget*>(QStringLiteral("overviewTab"))), QStringList { written });
    selectTab(screen, 2);
    auto* log = screen->findChild<QWidget*>(QStringLiteral("activityLogsTab"));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(spinUntil([&] { return noteTexts(log) == QStringList { written }; }))
        << noteTexts(log).join(u'|').toStdString();
    EXPECT_TRUE(testing_support::markupRenderedUnder(screen, QStringLiteral("<b>")).isEmpty());

    // Wheeled down to, it shows whole within the phone's width.
    QLabel* note = nullptr;
    // Hidden labels are passed over; if several are visible, the last one is kept.
    for (QLabel* l : log->findChildren<QLabel*>(QStringLiteral("logNoteText")))
        note = l->isVisible() ? l : note;
    ASSERT_NE(note, nullptr);
    QScrollArea* area = nullptr;
    // Climbs from the label through its parents and stops at the nearest scroll area.
    for (QWidget* w = note->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    // The note's rectangle is moved into viewport coordinates and must lie wholly inside. That
    // covers the width too: a note wider than the viewport would fail however far it is scrolled.
    const auto inView = [&] {
        const QRect at(note->mapTo(area->viewport(), QPoint()), note->size());
        return area->viewport()->rect().contains(at);
    };
    // Scrolls a notch at a time and stops as soon as the note fits. The limit of 40 lets a note
    // that cannot come into view end in a failure instead of an endless loop.
    for (int notch = 0; notch < 40 && !inView(); ++notch)
        testing_support::wheel(area->viewport(), 1);
    ASSERT_TRUE(inView());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_profile_note_read_back_360x724"));
}

// Phones, addresses and templates to the exact link the system is given.
TEST_F(CompactProfileTest, actionsHandTheExactLinksToTheLauncher)
{
    // An action and the one link it should produce.
    struct Case {
        std::function<void()> act;
        QString url;
    };
    Template subject;
    subject.templateSubject = QStringLiteral("Quick question");
    // The placeholders are filled in before encoding. The plus in "1+1" has to leave as %2B, since
    // a bare plus can be read as a space.
    subject.templateBody = QStringLiteral("Hi {{name}}, 1+1 for {{email}}");
    Template emptySubject;
    // With no subject in the template, a default one is expected: "Thank you for reaching out".
    emptySubject.templateSubject = QString();
    emptySubject.templateBody = QStringLiteral("Body");
    Template chat;
    // The ampersand must become %26; left bare, it would end the text parameter and cut off "co".
    chat.templateBody = QStringLiteral("Hello {{name}} & co");
    Template styled;
    styled.templateSubject = QStringLiteral("Hello");
    // The bold tags go and the line break stays, as %0A.
    styled.templateBody = QStringLiteral("Hi <b>{{name}}</b>,<br>see you");
    // In the chat links one leading plus is taken off the number: "+15550100" gives 15550100,
    // while "++9198" keeps its second plus.
    const QList<Case> cases {
        { [&] { contact_actions::launchEmail(QStringLiteral("ann@x.example"), QStringLiteral("Ann"), subject); },
            QStringLiteral(
                "mailto:ann@x.example?subject=Quick%20question&body=Hi%20Ann%2C%201%2B1%20for%20ann%40x.example") },
        { [&] { contact_actions::launchEmail(QStringLiteral("ann@x.example"), QStringLiteral("Ann"), emptySubject); },
            QStringLiteral("mailto:ann@x.example?subject=Thank%20you%20for%20reaching%20out&body=Body") },
        // The template's markup stays out of the mail program's text.
        { [&] { contact_actions::launchEmail(QStringLiteral("ann@x.example"), QStringLiteral("Ann"), styled); },
            QStringLiteral("mailto:ann@x.example?subject=Hello&body=Hi%20Ann%2C%0Asee%20you") },
        { [] { contact_actions::launchWhatsApp(QStringLiteral("+15550100"), QStringLiteral("Ann")); },
            QStringLiteral("https://wa.me/15550100") },
        { [] { contact_actions::launchWhatsApp(QStringLiteral("++9198"), QStringLiteral("Ann")); },
            QStringLiteral("https://wa.me/+9198") },
        { [&] { contact_actions::launchWhatsApp(QStringLiteral("+15550100"), QStringLiteral("Ann"), chat); },
            QStringLiteral("https://wa.me/15550100?text=Hello%20Ann%20%26%20co") },
    };
    for (const Case& c : cases) {
        opened.clear();
        c.act();
        // The whole list is compared, so an action that hands over a second link fails as well.
        EXPECT_EQ(opened, QStringList { c.url });
    }
    // Spaces, brackets and the hyphen go and the leading plus stays.
    EXPECT_EQ(contact_actions::cleanPhone(QStringLiteral(" +1 (555) 010-0 ")), QStringLiteral("+15550100"));
    // Spaces inside the address are removed too, and the letters become lower case.
    EXPECT_EQ(contact_actions::cleanEmail(QStringLiteral(" Ann Lee@X.Example ")), QStringLiteral("annlee@x.example"));
}

TEST_F(CompactProfileTest, theCallButtonDialsTheCleanedNumberAndADisabledLookingOneStillTells)
{
    // In place before the clicks, so the message raised by the last one is caught.
    testing_support::ToastCapture toasts;
    ContactProfileScreen* screen = open(10);
    auto* call = screen->findChild<ContactActionButton*>(QStringLiteral("callButton"));
    ASSERT_NE(call, nullptr);
    click(call);
    EXPECT_EQ(opened, QStringList { QStringLiteral("tel:+15550163") });

    // Letters alone leave no number to dial. The button looks disabled but still takes the click:
    // it opens no link and tells the user what is missing.
    auto* lettersOnly = place(contact_actions::callButton(QStringLiteral("call me")));
    EXPECT_FALSE(lettersOnly->looksEnabled());
    opened.clear();
    click(lettersOnly);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Phone number required")));
}

TEST(CompactProfileDays, dayLabelsAreTheUsersDaysOfTheTimestamps)
{
    // The reference day is passed in, so the labels do not depend on the date of the run.
    const QDate today(2025, 3, 5);
    struct Case {
        const char* zone;
        const char* timestamp;
        const char* label;
    };
    // The label follows the local day. 04:00 on the 6th at +05:30 is 22:30 UTC on the 5th, so it
    // is today; 20:00 UTC on the 4th is 01:30 on the 5th in Kolkata; 08:00 UTC on the 5th is 22:00
    // on the 4th in Honolulu. Unreadable text gives an empty label.
    for (const Case& c : std::initializer_list<Case> {
             { "UTC", "2025-03-05T23:30:00Z", "TODAY" }, { "UTC", "2025-03-06T04:00:00+05:30", "TODAY" },
             { "UTC", "2025-03-04T10:00:00Z", "YESTERDAY" }, { "UTC", "2025-03-04T10:00:00", "YESTERDAY" },
             { "UTC", "2024-12-25T08:00:00Z", "DEC 25, 2024" }, { "UTC", "not a date", "" },
             // Late on the 4th in UTC is already the 5th in UTC+05:30, and
             // early on the 5th is still the 4th in UTC-10.
             { "Asia/Kolkata", "2025-03-04T20:00:00Z", "TODAY" },
             { "Pacific/Honolulu", "2025-03-05T08:00:00Z", "YESTERDAY" },
             { "Pacific/Honolulu", "2025-03-04T10:00:00", "YESTERDAY" }, // no zone: the day as written
         }) {
        // Declared inside the loop, so a case is worked out under its own zone.
        const testing_support::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(compact_profile::dayLabel(QString::fromLatin1(c.timestamp), today), QString::fromLatin1(c.label))
            << c.zone << " " << c.timestamp;
    }
}

// Two ways through the same function: an ordinary entry has its texts escaped in full, while a
// custom entry keeps a few formatting tags and loses the rest.
TEST(CompactProfileLogs, hostileDescriptionsComeOutSafe)
{
    json::Object none;
    // Both the description and the name carry markup, so both have to be escaped for the check on
    // "<" to hold.
    const QString plain = buildLogDescriptionHtml(QStringLiteral("contact_created"),
        QStringLiteral("<img src=x onerror=alert(1)>"), &none, QStringLiteral("Eve & <b>co</b>"));
    EXPECT_FALSE(plain.contains(u'<')) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("&lt;img src=x onerror=alert(1)&gt;"))) << plain.toStdString();
    EXPECT_TRUE(plain.endsWith(QStringLiteral("Eve &amp; &lt;b&gt;co&lt;/b&gt;"))) << plain.toStdString();
    json::Object custom;
    // Mixes tags that stay with ones that go. The script and img tags are dropped but the script's
    // text remains as plain characters; the https link keeps its href and loses onclick; the
    // javascript link loses its href and stays as a bare anchor; "<br/>" comes out as "<br>".
    custom["custom_log_message"] = "<script>steal()</script><strong>b</strong><em>i</em><u>u</u>"
                                   "<ol><li>one</li></ol>x<br/>"
                                   "<a href=\"javascript:alert(1)\">bad</a><a href='https://e.example/?q=1' "
                                   "onclick=\"x()\">ok</a><img src=x onerror=y()>";
    EXPECT_EQ(buildLogDescriptionHtml(QStringLiteral("custom_log"), QString(), &custom, QString()),
        QStringLiteral("steal()<strong>b</strong><em>i</em><u>u</u><ol><li>one</li></ol>x<br>"
                       "<a>bad</a><a href=\"https://e.example/?q=1\">ok</a>"));
}

TEST_F(CompactProfileTest, overviewAndNotesPictures)
{
    // Widens the window beyond the phone size the fixture starts with, before the screen is
    // placed.
    window->resize(1280, 800);
    ContactProfileScreen* screen = open(1);
    ASSERT_TRUE(spinUntil([this] { return shared()->contactLogs.peek().has_value(); }));
    testing_support::waitUntilStill(screen);
    // The pictures are not compared with anything; the test just asks that saveScreenshot()
    // returns something non-empty.
    const QString overview = testing_support::saveScreenshot(window.get(), QStringLiteral("compact_profile_overview"));
    EXPECT_FALSE(overview.isEmpty());
    selectTab(screen, 2);
    const QString notes = testing_support::saveScreenshot(window.get(), QStringLiteral("compact_profile_notes"));
    EXPECT_FALSE(notes.isEmpty());
    EXPECT_TRUE(testing_support::markupRenderedUnder(screen, QStringLiteral("<b>")).isEmpty());
}

} // namespace

namespace {

TEST_F(CompactProfileTest, allocationDealsOpenTheirDetailAndAddDealsOpensTheFormForThisContact)
{
    // A seeded contact of the signed-in business with at least one deal.
    qint64 id = 0;
    // Asks for ids from 1 up and stops at the first contact with a deal, so the test is not tied
    // to one seeded id. An id of 0 means none has been found yet.
    for (int candidate = 1; candidate <= 60 && id == 0; ++candidate) {
        const auto res = rawGet("/contacts/" + std::to_string(candidate) + "/");
        // A gap in the ids or a refused contact is passed over and does not fail the test.
        if (!res || res->status != 200)
            continue;
        const auto body = json::parseObject(QByteArray::fromStdString(res->body));
        if (body && body->contains("associated_deals") && body->at("associated_deals").is_array()
            && !body->at("associated_deals").as_array().empty())
            id = candidate;
    }
    ASSERT_GT(id, 0);
    auto& navigator = core::Navigator::instance();
    // This test sets its routes by hand on the navigator, first clearing pages that may be left
    // from earlier use.
    navigator.clear();
    navigator.setRoutes(AppPages::routes());
    // Called for its effect: the controller is registered before the screen is built.
    shared();
    ContactProfileScreen* screen = open(id);
    selectTab(screen, 1);
    const QList<QPushButton*> rows = screen->findChildren<QPushButton*>(QStringLiteral("allocationDealRow"));
    ASSERT_FALSE(rows.isEmpty());
    // The first row is expected to stand for the first deal of the record, so this id must turn up
    // in the route's arguments.
    const qint64 firstDeal = shared()->contactDetails.peek()->associatedDeals.first().id;
    click(rows.first());
    EXPECT_EQ(navigator.currentRoute(), QStringLiteral("/deal-detail"));
    EXPECT_EQ(navigator.argumentMap().value(QStringLiteral("id")).toLongLong(), firstDeal);
    navigator.back();
    testing_support::flushEvents();

    // Counted after the visit to the deal, so that a later rise comes from closing the form and
    // not from loads before it.
    const int loadsBefore = calls(("/contacts/" + std::to_string(id) + "/").c_str());
    click(screen->findChild<QPushButton*>(QStringLiteral("allocationAddDeal")));
    AddDealScreen* form = nullptr;
    // The form is searched for under the host, not under the profile, and has to be visible to
    // count.
    ASSERT_TRUE(spinUntil([&] {
        for (AddDealScreen* s : host->findChildren<AddDealScreen*>())
            if (s->isVisible())
                form = s;
        return form != nullptr;
    }));
    EXPECT_EQ(form->title(), QStringLiteral("Add New Deal"));
    // A saved deal closes the form and reloads the contact, so the deal is listed.
    Q_EMIT form->finished(true);
    ASSERT_TRUE(spinUntil([&] { return calls(("/contacts/" + std::to_string(id) + "/").c_str()) > loadsBefore; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    navigator.clear();
}

} // namespace

namespace {

// Opens the gallery's contact entries one after another in the phone window, so an entry added to
// that list is covered without a change here.
TEST_F(CompactProfileTest, eachGalleryEntryFitsThePhone)
{
    placeRouteStack();
    testing_support::walkTheEntries(window.get(), host, QStringLiteral("contacts"),
        contact_screens_gallery::kGallery.entries, contact_screens_gallery::kGallery.open);
    core::Navigator::instance().clear();
    // The navigator is a single shared instance that outlives this window, so it must not be left
    // pointing at the window's host.
    core::Navigator::instance().setHost(nullptr);
}

} // namespace
