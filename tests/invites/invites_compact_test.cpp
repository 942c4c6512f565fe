// The compact invitation screens and the compact unsubscribe list, opened
// on their routes in a 360 x 724 window against the stand-in and driven by
// clicks and keys: the tabs, a long press into selection, the send dialog,
// the unsubscribe cards and the role the list asks for.

#include "../support/screen_support.h"
#include "invites_fixture.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/access/access_controller.h"
#include "core/navigator.h"
#include "pages/dev/invite_screens_gallery.h"
#include "pages/invites/compact/invites_screen.h"
#include "pages/unsubscribe_list/compact/unsubscribe_list_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

// Joins InvitesTest with the phone window, so a test can act on real widgets and then check the
// controller state and the requests behind them. The helpers below set the role a page reads and
// collect the widgets in view.
class InvitesCompactTest : public testing_support::PhoneWindowTest<InvitesTest> {
protected:
    // Reuses the registered AccessController, or registers one when there is none, so a page that
    // looks it up later finds this role. Call it before opening a route whose content depends on
    // the role.
    void setRole(UserRole role)
    {
        auto* access = core::isRegistered<AccessController>()
            ? core::find<AccessController>()
            : core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = role;
    }
    // Leaves out widgets whose parent is hidden, because isVisibleTo checks the chain of parents
    // up to the window. A plain findChildren would also count cards in a tab that is not showing,
    // as the tabs use the same object name for their cards.
    template <class T> QList<T*> shown(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                out << w;
        return out;
    }
};

TEST_F(InvitesCompactTest, theTabsShowTheirCardsAndALongPressChooses)
{
    core::Navigator::instance().to(QStringLiteral("/invites"));
    auto* screen = window->findChild<InvitesScreen*>();
    ASSERT_NE(screen, nullptr);
    // Twenty cards are one full page, so reaching the exact number means the first answer has been
    // laid out and no second page has joined it.
    ASSERT_TRUE(spinUntil([&] { return shown<InviteListItem>("inviteListItem").size() == 20; }));
    waitForAnswers();
    waitUntilStill(window.get());
    EXPECT_TRUE(screen->addButton()->isVisible());
    saveScreenshot(window.get(), QStringLiteral("invites_compact_360x724"));

    // The pending tab loads when shown and holds pending cards only.
    auto* strip = screen->findChild<AppTabBarCommonWidget*>("invitesTabBar");
    ASSERT_NE(strip, nullptr);
    // The centre of the second tab is in the strip's coordinates, while the click goes straight to
    // the widget it is given. The point is therefore mapped into the child lying there, or used on
    // the strip itself when no child covers it.
    const QPoint at = strip->buttonRect(1).center();
    QWidget* target = strip->childAt(at) ? strip->childAt(at) : strip;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(strip, at));
    ASSERT_TRUE(spinUntil([&] { return screen->tabController()->index() == 1; }));
    // The tab index changes before its rows arrive, so the two are waited for separately. Checking
    // the query or the cards after the index alone could still see the first tab's data.
    ASSERT_TRUE(spinUntil([&] { return !invites()->pendingInvites.state.rows.peek().isEmpty(); }));
    waitForAnswers();
    flushEvents();
    EXPECT_EQ(lastQuery("/invitation/").queryItemValue("status"), "Pending");
    // The wait assigns the list it tests, so the loop below runs over the same non-empty set of
    // cards that ended the wait and cannot pass by having nothing to check.
    QList<InviteListItem*> cards;
    ASSERT_TRUE(spinUntil([&] { return !(cards = shown<InviteListItem>("inviteListItem")).isEmpty(); }));
    for (InviteListItem* card : cards)
        EXPECT_TRUE(card->findChild<QLabel*>("inviteStatus")->text() == u"Status: Pending");
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("invites_compact_pending_360x724"));

    // A long press on a card chooses it; the selection bar counts it.
    InviteListItem* first = cards.first();
    // The button stays down while spinUntil runs the event loop, which gives the card time to
    // recognise a long press. A mouseClick would release at once. Press and release share one
    // point, so the gesture holds no movement.
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(60, 20));
    ASSERT_TRUE(spinUntil([&] { return invites()->pendingInvites.state.selectionMode.peek(); }));
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(60, 20));
    // Checked after the release on purpose: letting go must not count as a tap that takes the card
    // out of the selection again.
    EXPECT_EQ(invites()->pendingInvites.state.selectedIds.peek().size(), 1);
    // The bar appears some time after selection mode begins, so the lambda looks it up afresh on
    // each try and keeps the pointer it found for the checks that follow.
    compact_list::SelectionBar* bar = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        const auto bars = shown<compact_list::SelectionBar>("invitesSelectionBar");
        bar = bars.isEmpty() ? nullptr : bars.first();
        return bar != nullptr;
    }));
    EXPECT_EQ(bar->count->text(), "1 Selected");
    EXPECT_FALSE(screen->addButton()->isVisible());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("invites_compact_selecting_360x724"));
    // Cancelling has to empty the selection in the controller's state as well as on the screen, so
    // the check reads the state.
    click(bar->cancelButton);
    EXPECT_TRUE(invites()->pendingInvites.state.selectedIds.peek().isEmpty());
}

// An invitation whose inviter's name is blank says so; "Invited by" never
// stands alone.
TEST_F(InvitesCompactTest, aBlankInviterNameSaysThereIsNone)
{
    core::Navigator::instance().to(QStringLiteral("/invites"));
    ASSERT_TRUE(spinUntil([&] { return shown<InviteListItem>("inviteListItem").size() == 20; }));
    waitForAnswers();
    waitUntilStill(window.get());
    // Counts the cards that use the substitute text, so that the loop is known to have met a blank
    // name.
    int unnamed = 0;
    for (InviteListItem* card : shown<InviteListItem>("inviteListItem")) {
        auto* by = card->findChild<QLabel*>(QStringLiteral("inviteInviter"));
        ASSERT_TRUE(by);
        // Trimming catches a label that ends in a space with no name after it: "Invited by "
        // becomes "Invited by" and fails here.
        EXPECT_NE(by->text().trimmed(), QStringLiteral("Invited by"));
        if (by->text() == u"Invited by No inviter name")
            ++unnamed;
    }
    // Without this the test would also pass on a page where every inviter has a name, and the
    // blank case would go unchecked.
    EXPECT_GT(unnamed, 0);
    saveScreenshot(window.get(), QStringLiteral("invites_compact_no_inviter_360x724"));
}

TEST_F(InvitesCompactTest, theListEndsClearOfTheAddButtonAndItsFooterShowsOnlyWhileMoreCanLoad)
{
    core::Navigator::instance().to(QStringLiteral("/invites"));
    auto* screen = window->findChild<InvitesScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return shown<InviteListItem>("inviteListItem").size() == 20; }));
    const auto& state = invites()->allInvites.state;
    const qint64 total = state.total.peek();
    // With more than twenty rows there is at least one further page, so the list has something to
    // load while it is scrolled. With twenty or fewer the footer would have no reason to appear.
    ASSERT_GT(total, 20);
    // The first callback collects the cards afresh whenever it is called, since loading adds more.
    // The second tells when the end is reached: all rows are held, the server has no more and no
    // page is on its way. The row count alone could match while the loading flag is still set.
    testing_support::expectTheListEndsClearOf(
        screen, screen->addButton(), true,
        [&] {
            QList<QWidget*> out;
            for (InviteListItem* item : shown<InviteListItem>("inviteListItem"))
                out << item;
            return out;
        },
        [&] { return state.rows.size() == total && !state.hasMore.peek() && !state.isLoadingMore.peek(); },
        QStringLiteral("invites_compact_end_360x724"));
}

TEST_F(InvitesCompactTest, theSendDialogSendsOneTypedAddress)
{
    core::Navigator::instance().to(QStringLiteral("/invites"));
    auto* screen = window->findChild<InvitesScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return screen->addButton()->isVisible(); }));
    waitForAnswers();
    // Capturing starts before the dialog is opened, so the message that follows the send cannot be
    // missed.
    ToastCapture toasts;
    click(screen->addButton());
    SendInviteDialog* dialog = nullptr;
    // The dialog may exist before it is shown, so the wait asks for both; a click on its field
    // needs it visible.
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<SendInviteDialog*>()) && dialog->isVisible(); }));
    waitUntilStill(window.get());
    auto* invite = dialog->findChild<PrimaryButton*>("sendInviteDialogInvite");
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->isDisabledState());
    QLineEdit* field = dialog->findChild<AppTextField*>("sendInviteDialogEmail")->findChild<QLineEdit*>();
    click(field);
    // This text has an @ and a dotted domain, yet the button must stay disabled. The next one
    // enables it without Return being pressed, so a typed address can be sent before it is turned
    // into a chip.
    QTest::keyClicks(field, "a_b@x.example");
    EXPECT_TRUE(invite->isDisabledState());
    field->clear();
    QTest::keyClicks(field, "ann.lee@north.io");
    EXPECT_FALSE(invite->isDisabledState());
    saveScreenshot(window.get(), QStringLiteral("send_invite_dialog_360x724"));
    click(invite);
    ASSERT_TRUE(spinUntil([&] { return !toasts.messages().isEmpty(); }));
    EXPECT_EQ(toasts.messages().first(), "Invitation sent successfully");
    // Both sides are compared as parsed objects, so key order and spacing do not matter here,
    // while a missing or additional key does.
    EXPECT_EQ(lastBody("/invitation/", "POST"), *json::parseObject(R"({"emails":["ann.lee@north.io"]})"));
    // The dialog has to leave the window's children, not just hide. The last wait then lets
    // requests that follow the send finish before the test ends.
    ASSERT_TRUE(spinUntil([&] { return !window->findChild<SendInviteDialog*>(); }));
    waitForAnswers();
}

TEST_F(InvitesCompactTest, theSendDialogGrowsWithItsAddedAddressesAndKeepsItsFieldWhole)
{
    core::Navigator::instance().to(QStringLiteral("/invites"));
    auto* screen = window->findChild<InvitesScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return screen->addButton()->isVisible(); }));
    waitForAnswers();
    click(screen->addButton());
    SendInviteDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<SendInviteDialog*>()) && dialog->isVisible(); }));
    waitUntilStill(window.get());
    auto* email = dialog->findChild<AppTextField*>("sendInviteDialogEmail");
    ASSERT_NE(email, nullptr);
    // Measured before an address is added, as the base for the growth check below.
    const int cardHeight = dialog->height();
    QLineEdit* field = email->findChild<QLineEdit*>();
    // Return turns the typed text into a chip. The field is clicked again for each address so that
    // the keys reach it whatever had the focus after the previous one.
    for (const char* address : { "ann.lee@north.io", "ben.ode@south.io" }) {
        click(field);
        QTest::keyClicks(field, address);
        QTest::keyClick(field, Qt::Key_Return);
        flushEvents();
    }
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("sendInviteDialogChip")).size() == 2; }));
    waitUntilStill(window.get());
    // Chips take up height inside the field. If the dialog did not grow with them, the layout
    // would squeeze the field below its size hint, which is the height it needs to show its
    // content whole.
    EXPECT_GE(email->height(), email->sizeHint().height());
    EXPECT_GT(dialog->height(), cardHeight);
    // The dialog's corner is mapped into window coordinates first, since its own position is
    // relative to its parent. The whole rectangle must then lie inside the 360 x 724 window, so
    // growth may not push an edge out of view.
    EXPECT_TRUE(window->rect().contains(QRect(dialog->mapTo(window.get(), QPoint()), dialog->size())));
    EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList());
    saveScreenshot(window.get(), QStringLiteral("send_invite_dialog_two_addresses_360x724"));
    click(dialog->findChild<QWidget*>("sendInviteDialogClose"));
    ASSERT_TRUE(spinUntil([&] { return !window->findChild<SendInviteDialog*>(); }));
}

TEST_F(InvitesCompactTest, theUnsubscribeCardsForAMasterAdministratorOnly)
{
    // The role is set before the route opens, so the page is built for a master administrator and
    // loads its first twenty cards.
    setRole(UserRole::masterAdmin);
    core::Navigator::instance().to(QStringLiteral("/unsubscribe-list"));
    ASSERT_TRUE(spinUntil([&] { return shown<UnsubscribeListTile>("unsubscribeTile").size() == 20; }));
    waitForAnswers();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("unsubscribe_compact_360x724"));
    // A name that would be a formula or markup is shown as text.
    for (QLabel* name : window->findChildren<QLabel*>("unsubscribeTileName"))
        EXPECT_EQ(name->textFormat(), Qt::PlainText);
    // Leaves the page before the role changes, so the next visit opens the route anew and not with
    // a page built for the earlier role.
    core::Navigator::instance().back();
    flushEvents();

    setRole(UserRole::admin);
    core::Navigator::instance().to(QStringLiteral("/unsubscribe-list"));
    flushEvents();
    // Nothing but the local role differs from the first visit, so the refusal comes from what
    // AccessController holds.
    EXPECT_TRUE(window->findChild<QWidget*>("unsubscribeListRefused"));
}

TEST_F(InvitesCompactTest, theGalleryOpensEachCompactScreen)
{
    setRole(UserRole::masterAdmin);
    // The gallery needs room for its entries beside a phone frame of 360 x 724, so the window is
    // made larger than the phone.
    window->resize(900, 760);
    auto* holder = new QWidget(window.get());
    QStackedWidget* galleryRoutes = nullptr;
    // The gallery calls back with its phone frame, and the stack made there becomes the place
    // where routes open. The reference capture hands the stack back to the test, and the assertion
    // below fails if the callback did not run.
    QWidget* gallery = invite_screens_gallery::kGallery.build(
        [&galleryRoutes](QWidget* frame) {
            galleryRoutes = new QStackedWidget(frame);
            return galleryRoutes;
        },
        holder);
    window->layout()->addWidget(holder);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gallery);
    ASSERT_TRUE(galleryRoutes);
    // Pages now open inside the gallery's frame in place of the window's own host. This has to
    // happen before an entry is clicked.
    core::Navigator::instance().setHost(galleryRoutes);
    // The holder was added to the window after the overlay, so it would lie above it and cover
    // dialogs. Raising the overlay puts them on top again.
    overlay->raise();
    flushEvents();
    EXPECT_EQ(invite_screens_gallery::kGallery.rootView(gallery)->size(), QSize(360, 724));
    for (const auto& entry : invite_screens_gallery::kGallery.entries) {
        SCOPED_TRACE(entry.label.toStdString());
        click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry.label));
        // An entry without a route opens the send dialog, so there is no page to check; it is
        // closed and the loop moves on. The other entries must change the current route to their
        // own.
        if (entry.route.isEmpty()) {
            SendInviteDialog* dialog = nullptr;
            ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<SendInviteDialog*>()) != nullptr; }));
            click(dialog->findChild<QWidget*>("sendInviteDialogClose"));
            ASSERT_TRUE(spinUntil([&] { return !window->findChild<SendInviteDialog*>(); }));
            continue;
        }
        ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == entry.route; }));
        QWidget* page = core::Navigator::instance().currentPage();
        ASSERT_TRUE(page);
        // A page without this property passes too, as an unset property reads as an empty string.
        // A page that names a pending screen fails.
        EXPECT_TRUE(page->property("pendingScreen").toString().isEmpty());
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
        // Going back after the answers have come returns the frame to its starting page, so the
        // next entry does not pile up on this one.
        core::Navigator::instance().back();
        flushEvents();
    }
}

} // namespace

namespace {

TEST_F(InvitesCompactTest, eachGalleryEntryFitsThePhone)
{
    // Uses the same entries as the gallery test, but opens them through the gallery's open
    // function in the phone window itself, with no frame around them.
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("invites"),
        invite_screens_gallery::kGallery.entries, invite_screens_gallery::kGallery.open);
}

} // namespace
