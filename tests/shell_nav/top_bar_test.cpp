/*
 * Drives the desktop shell's top bar with clicks, key presses and page changes, then reads back
 * titles, menu, dialog, navigator route and stored session. Each test starts with openShell,
 * because the top bar, sidebar and navigation it reads belong to that shell. The logout tests
 * build on one chain: the menu button opens the card, and the card's logout button opens the
 * dialog in the top layer. Effects that land later are awaited with spinUntil or flushEvents
 * before they are checked. Session, SharedPref and the navigator are process-wide, so the tests
 * read and change them directly.
 */
#include "pages/account/account_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shell/desktop_logout_dialog.h"
#include "pages/shell/desktop_motion.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/shell/user_menu_button.h"
#include "pages/shell/user_menu_card.h"

#include "shell_nav_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

using namespace testing_support;

// The helpers look their widget up on every call and keep no pointer, because the card and the
// dialog come and go within a test. A null result therefore means "not showing now", which the
// tests use as a check in its own right.
class TopBarTest : public ShellNavTest {
protected:
    UserMenuButton* menuButton() { return topBar()->userMenuButton(); }
    UserMenuCard* menuCard() { return qobject_cast<UserMenuCard*>(menuButton()->menu()); }
    // Returns void because gtest's ASSERT macros need that. Call it with the menu closed; once it
    // passes, menuCard() can be dereferenced.
    void openMenu()
    {
        click(menuButton());
        ASSERT_TRUE(menuCard());
        ASSERT_TRUE(menuButton()->isMenuOpen());
    }
    // Null when the top layer is empty or holds some other widget, so EXPECT_FALSE(logoutDialog())
    // is how a test sees the dialog gone.
    DesktopLogoutDialog* logoutDialog() { return qobject_cast<DesktopLogoutDialog*>(topLayerContent()); }
    // Takes the user's whole path through the menu each time, so it can be repeated after a
    // dismissal. Events are flushed before the lookup, since the dialog need not be up as soon as
    // the click returns.
    void openLogoutDialog()
    {
        openMenu();
        click(menuCard()->logoutButton());
        flushEvents();
        ASSERT_TRUE(logoutDialog());
    }
};

TEST_F(TopBarTest, aProfileThatDoesNotArriveIsShownLoadingAndAskedForUntilItArrives)
{
    // A first sign-in on this machine whose profile keeps failing: no role,
    // menu or right comes from that failure.
    const std::string profile = "/user/self_detail/";
    // Armed before the shell opens, so that the very first profile request already fails.
    server().failNext(profile, 500, 1000);
    openShell(kMasterAdmin, false);
    // A second call shows that a failed request is followed by another one, not given up on.
    ASSERT_TRUE(spinUntil([&] { return server().callCount(profile) >= 2; }));
    flushEvents();
    auto* loading = sidebar()->findChild<QLabel*>(QStringLiteral("sidebarProfileLoading"));
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(access()->roleKnown.peek());
    const QStringList shown = sidebar()->visibleLabels();
    for (const char* entry : { "Dashboard", "Workflow", "Task", "Companies", "Campaigns", "Teams", "Partners",
             "Business", "Invites", "Master Contacts", "Customization" })
        EXPECT_FALSE(shown.contains(QLatin1String(entry))) << entry;
    // This entry needs no role. It also shows that the sidebar was filled, so the absences above
    // are not those of an empty list.
    EXPECT_TRUE(shown.contains(QStringLiteral("Contacts")));
    EXPECT_EQ(AccountScreenDesktop::roleLabel(access()), QStringLiteral("Loading profile…"));
    openMenu();
    auto* role = menuCard()->findChild<QLabel*>(QStringLiteral("userMenuRole"));
    ASSERT_TRUE(role);
    EXPECT_EQ(role->text(), QStringLiteral("Loading profile…"));
    saveScreenshot(window.get(), QStringLiteral("shell_profile_loading"));
    click(menuButton());
    flushEvents();

    // Once the server answers, the next try brings the role.
    server().failNext(profile, 500, 0);
    // Nothing here triggers the retry; it comes at the shell's own pace, hence the explicit limit
    // of a minute.
    ASSERT_TRUE(spinUntil([&] { return access()->roleKnown.peek(); }, std::chrono::seconds(60)));
    flushEvents();
    EXPECT_TRUE(access()->isMasterAdmin());
    // Reads the label found before the role arrived, so the sidebar has to hide it and keep it
    // alive.
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(sidebar()->visibleLabels().contains(QStringLiteral("Business")));
    EXPECT_TRUE(sidebar()->visibleLabels().contains(QStringLiteral("Dashboard")));
    EXPECT_EQ(AccountScreenDesktop::roleLabel(access()), QStringLiteral("Master Admin"));
}

TEST_F(TopBarTest, theTitleFollowsThePageStackAndTheSelectedTab)
{
    openShell(kMasterAdmin);
    QLabel* title = topBar()->titleLabel();
    EXPECT_EQ(title->text(), QStringLiteral("Dashboard"));
    // isVisibleTo asks about the button relative to the bar, so the answer does not depend on
    // whether the window itself is on screen.
    EXPECT_FALSE(topBar()->backButton()->isVisibleTo(topBar()));
    bottom()->changePage(4);
    EXPECT_EQ(title->text(), QStringLiteral("Deals Management"));
    bottom()->changePage(2);
    EXPECT_EQ(title->text(), QStringLiteral("Task"));

    // A replaced page becomes the root and gets no back button; the page pushed on top of it does.
    nav()->replace(new QWidget, QStringLiteral("Campaigns"));
    EXPECT_EQ(title->text(), QStringLiteral("Campaigns"));
    EXPECT_FALSE(topBar()->backButton()->isVisibleTo(topBar()));
    nav()->push(new QWidget, QStringLiteral("Campaign detail"));
    EXPECT_EQ(title->text(), QStringLiteral("Campaign detail"));
    ASSERT_TRUE(topBar()->backButton()->isVisibleTo(topBar()));
    click(topBar()->backButton());
    EXPECT_EQ(title->text(), QStringLiteral("Campaigns"));
    EXPECT_FALSE(topBar()->backButton()->isVisibleTo(topBar()));
    // Closing the root page uncovers the tab chosen last, index 2, so its title returns.
    nav()->closePage();
    EXPECT_EQ(title->text(), QStringLiteral("Task"));

    // The role's tabs decide: a partner has no dashboard, the index is clamped.
    EXPECT_EQ(DesktopTopBar::currentTab(0, false), QStringLiteral("contacts"));
    // Index 9 lies past the partner's last tab and falls back to that last one, "deals".
    EXPECT_EQ(DesktopTopBar::currentTab(9, false), QStringLiteral("deals"));
    EXPECT_EQ(DesktopTopBar::tabTitle(QStringLiteral("unknown")), QStringLiteral("Contacts"));
}

TEST_F(TopBarTest, theDisplayNameFallsBackToTheAccountAndThenToUser)
{
    openShell(kMasterAdmin);
    EXPECT_EQ(menuButton()->nameLabel()->text(), QStringLiteral("Priya Raman"));

    // Spaces alone count as no name. The session's email is emptied too, so that the address
    // checked below can come only from the account.
    Session::userName = QStringLiteral("   ");
    Session::userEmail = QString();
    AccountModel model;
    model.id = 1;
    model.firstName = QStringLiteral("Ada");
    // An empty last name must leave "Ada" with no trailing space.
    model.lastName = QString();
    model.email = QStringLiteral("ada@harborpine.example");
    account()->account = model;
    EXPECT_EQ(userMenuDisplayName(), QStringLiteral("Ada"));
    EXPECT_EQ(userMenuInitial(userMenuDisplayName()), QStringLiteral("A"));
    EXPECT_EQ(menuButton()->nameLabel()->text(), QStringLiteral("Ada")); // follows the account
    EXPECT_EQ(userMenuEmail(), QStringLiteral("ada@harborpine.example"));

    // With no first name and an empty last name there is nothing to show as a name, so the email
    // is next in line.
    model.firstName = std::nullopt;
    account()->account = model;
    EXPECT_EQ(userMenuDisplayName(), QStringLiteral("ada@harborpine.example"));

    // Without an account the name ends at the fixed word "User", while the email stays empty and
    // gets no placeholder.
    account()->account = std::nullopt;
    EXPECT_EQ(userMenuDisplayName(), QStringLiteral("User"));
    EXPECT_EQ(userMenuInitial(userMenuDisplayName()), QStringLiteral("U"));
    EXPECT_EQ(userMenuEmail(), QString());

    // The card uses shorter wording than the account screen, whose label for the same role is
    // "Master Admin".
    EXPECT_EQ(UserMenuCard::roleLabel(UserRole::masterAdmin), QStringLiteral("Master"));
    EXPECT_EQ(UserMenuCard::roleLabel(UserRole::subAdmin), QStringLiteral("Sub-Admin"));
}

TEST_F(TopBarTest, theUserMenuHangsBelowTheButtonAndClosesOnAClickOutside)
{
    openShell(kMasterAdmin);
    openMenu();
    EXPECT_TRUE(menuButton()->chevron()->isOpen());
    auto* name = menuCard()->findChild<QLabel*>(QStringLiteral("userMenuName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Priya Raman"));
    EXPECT_EQ(menuCard()->findChild<QLabel*>(QStringLiteral("userMenuEmail"))->text(),
        QStringLiteral("priya.raman@harborpine.example"));
    EXPECT_EQ(menuCard()->findChild<QLabel*>(QStringLiteral("userMenuRole"))->text(), QStringLiteral("Master"));

    // Right edges aligned, 8 px below the button.
    const QRect button(menuButton()->mapTo(window.get(), QPoint(0, 0)), menuButton()->size());
    // The card widget includes a margin of kShadow on every side for its shadow. Taking it off
    // leaves the visible card, which is what has to line up with the button.
    const QRect card
        = QRect(menuCard()->mapTo(window.get(), QPoint(0, 0)), menuCard()->size())
              .adjusted(UserMenuCard::kShadow, UserMenuCard::kShadow, -UserMenuCard::kShadow, -UserMenuCard::kShadow);
    EXPECT_EQ(card.right(), button.right());
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A button at top 10
    // with height 40 has bottom() 49; the gap fills rows 50 to 57 and the card starts at 58.
    EXPECT_EQ(card.top(), button.bottom() + 1 + 8);
    EXPECT_EQ(card.width(), 260);
    ASSERT_TRUE(waitUntilStill(window.get()));
    saveScreenshot(window.get(), QStringLiteral("shell_nav_user_menu"));

    clickBarrier();
    EXPECT_TRUE(spinUntil([this] { return !menuButton()->isMenuOpen(); }));
    EXPECT_FALSE(menuButton()->chevron()->isOpen());
    // Waited for separately from the open flag, since the card may outlive it for a moment while
    // it closes.
    EXPECT_TRUE(spinUntil([this] { return !menuButton()->menu(); }));
}

TEST_F(TopBarTest, theMenusPagesOpenAsTheRootAndLeaveTheSidebarAsItWas)
{
    openShell(kMasterAdmin);
    // Selects an entry other than the starting page, so that an unchanged sidebar can be told from
    // one that was reset.
    click(sidebar()->itemFor(QStringLiteral("teams")));
    openMenu();
    click(menuCard()->profileHeader());
    EXPECT_TRUE(spinUntil([this] { return !menuButton()->isMenuOpen(); }));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Account"));
    EXPECT_EQ(desktoppages::screenNameOf(rootPage()), QStringLiteral("AccountScreenDesktop"));
    // Nothing to pop means the page took the root's place and was not pushed over it.
    EXPECT_FALSE(nav()->canPop());
    EXPECT_EQ(sidebar()->activeRoute.peek(), QStringLiteral("teams"));

    openMenu();
    click(menuCard()->changePasswordButton());
    EXPECT_TRUE(spinUntil([this] { return !menuButton()->isMenuOpen(); }));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Change Password"));
    EXPECT_EQ(desktoppages::screenNameOf(rootPage()), QStringLiteral("EditPasswordScreenDesktop"));
}

TEST_F(TopBarTest, theLogoutConfirmationClosesWithoutSigningOut)
{
    openShell(kMasterAdmin);
    openLogoutDialog();
    EXPECT_FALSE(menuButton()->menu()); // the menu closed before the dialog opened
    ASSERT_TRUE(waitUntilStill(window.get()));
    saveScreenshot(window.get(), QStringLiteral("shell_nav_logout_dialog"));
    click(logoutDialog()->cancelButton());
    flushEvents();
    EXPECT_FALSE(logoutDialog());

    openLogoutDialog();
    click(logoutDialog()->closeButton());
    flushEvents();
    EXPECT_FALSE(logoutDialog());

    openLogoutDialog();
    clickBarrier();
    flushEvents();
    EXPECT_FALSE(logoutDialog());

    // After all three dismissals the route and the stored token must both be intact; either one
    // alone could miss a partial sign-out.
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
    EXPECT_FALSE(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty());
}

// Enter answers the logout question as its filled button does; Escape
// leaves it signed in.
TEST_F(TopBarTest, theLogoutConfirmationTakesEnterAndEscape)
{
    openShell(kMasterAdmin);
    openLogoutDialog();
    testing_support::pressKey(Qt::Key_Escape);
    flushEvents();
    EXPECT_FALSE(logoutDialog());
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));

    openLogoutDialog();
    testing_support::pressKey(Qt::Key_Return);
    // Signing out finishes after the key press returns, so the route is polled.
    EXPECT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/login"); }));
    EXPECT_TRUE(Session::accessToken().isEmpty());
}

TEST_F(TopBarTest, logoutFromTheUserMenuClearsTheSessionAndLandsOnLogin)
{
    openShell(kMasterAdmin);
    // QPointer turns null when its widget is deleted, so the check below can prove the shell is
    // gone without touching a dangling pointer.
    QPointer<QWidget> shellPage = shell();
    openLogoutDialog();
    click(logoutDialog()->logoutButton());
    EXPECT_FALSE(logoutDialog()); // closed before the sign-out runs
    EXPECT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/login"); }));
    flushEvents();
    // Login is the only entry left, so there is no way back to the signed-in shell.
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
    EXPECT_FALSE(shellPage);
    EXPECT_FALSE(core::isRegistered<DesktopNavController>());
    EXPECT_TRUE(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty());
    EXPECT_TRUE(SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey)).isEmpty());
    EXPECT_TRUE(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)).isEmpty());
    // The session in memory is checked apart from the stored keys, as clearing one does not clear
    // the other by itself.
    EXPECT_TRUE(Session::accessToken().isEmpty());
    EXPECT_EQ(Session::userId, 0);
    EXPECT_FALSE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
}
