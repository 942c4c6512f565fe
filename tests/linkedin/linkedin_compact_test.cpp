// The compact LinkedIn chain as the gallery opens it in its 360 x 724 frame:
// the home with its accounts card and tools, the agent shortcut, the account
// list with its counts, search, switches and pull-to-refresh, and the way
// through an agent's detail and back; driven by clicks and keys.

#include "../support/screen_support.h"
#include "linkedin_fixture.h"

#include "common_widgets/avatar_stack/avatar_stack.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/agent_configuration_controller.h"
#include "core/navigator.h"
#include "pages/dev/linkedin_gallery.h"
#include "pages/linkedin/compact/agent_detail_screen.h"
#include "pages/linkedin/linkedin_connect_page.h"
#include "pages/linkedin/compact/linkedin_stat_screen.h"
#include "pages/linkedin/compact/manage_linkedin_accounts_screen.h"
#include "routes/feature_routes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Shows the LinkedIn gallery in a real window and drives it through the application's routes.
// Dialogs and waiting are replaced by hooks that record what was asked and answer at once; the
// server, the toasts and the recorded lists come from the base fixture.
class LinkedinCompactTest : public LinkedinTest {
protected:
    void SetUp() override
    {
        // The gallery's screens install themselves once per process: let that
        // happen first, so the answers below stay the test's.
        LinkedinConnectPage::installControllerScreens();
        LinkedinTest::SetUp();
        // The lambda returns a copy of the hooks as they stand right after the reset. The copy
        // keeps the default navigation while the shared object is changed below.
        const LinkedinMainController::Ui app = [] {
            LinkedinMainController::resetUi();
            return LinkedinMainController::ui();
        }();
        auto& ui = LinkedinMainController::ui();
        // The body has no co_await, so the answer is ready without a dialog on screen. The title
        // and message are joined into one text, which the tests compare as a whole.
        ui.confirm = [this](QString title, QString message, QString) -> QCoro::Task<bool> {
            asked << title + QStringLiteral(": ") + message;
            co_return confirmAnswer;
        };
        ui.ask = ui.confirm;
        // The requested time is noted but not spent, so code that waits between attempts runs
        // through without delay.
        ui.wait = [this](std::chrono::milliseconds ms) -> QCoro::Task<> {
            waits << ms.count();
            co_return;
        };
        // The application's own routes, not the fixture's records.
        ui.navigate = app.navigate;
        ui.openSetup = app.openSetup;

        // The navigator is one instance for the whole process. Pages left from an earlier test are
        // dropped before the routes are replaced.
        auto& nav = core::Navigator::instance();
        nav.clear();
        // A bare widget serves as the bottom page, so the expected stacks start with "/home" and a
        // back from the LinkedIn home has a page to return to.
        QList<core::RouteDefinition> routes { { QStringLiteral("/home"),
            [] {
                auto* shell = new QWidget;
                shell->setObjectName(QStringLiteral("shellStandIn"));
                return shell;
            },
            {} } };
        routes << featureRoutes();
        nav.setRoutes(routes);
        window = std::make_unique<QWidget>();
        // The window is much larger than the phone frame, so the 360 x 724 the tests measure come
        // from the frame and not from the window.
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The frame's root view: the route stack with the overlays above it, as the application's.
        gallery = createLinkedinGallery([](QWidget* parent) {
            auto* root = new QWidget(parent);
            auto* v = new QVBoxLayout(root);
            v->setContentsMargins(0, 0, 0, 0);
            auto* stack = new QStackedWidget(root);
            stack->setObjectName(QStringLiteral("galleryRouteStack"));
            v->addWidget(stack);
            // The root owns the overlay host as its Qt parent. It is created after the stack, and
            // later siblings are drawn on top, so sheets cover the pages.
            new OverlayHost(root);
            // The navigator holds a pointer to a stack that belongs to the window. TearDown has to
            // take it back before the window goes.
            core::Navigator::instance().setHost(stack);
            return root;
        });
        layout->addWidget(gallery);
        nav.offAll(QStringLiteral("/home"));
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // The order matters: the pages are cleared while their stack still exists, then the host
        // is withdrawn, and then the window deletes the stack. With the window first, the
        // navigator would be left with a dangling pointer.
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        window.reset();
        flushEvents();
        LinkedinTest::TearDown();
    }

    // Returns the first visible widget of that name. A plain findChild could return one on a page
    // that is covered but still in the tree. The result is null when none is visible, which the
    // tests also use to prove that something is absent.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Collects every visible match in the order of the widget tree, not by position on screen. The
    // comparisons of tool and card lists rely on that order.
    template <class T = QWidget> QList<T*> shown(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                out << w;
        return out;
    }
    QWidget* frame() const { return gallery->findChild<QWidget*>(QStringLiteral("linkedinGalleryFrame")); }
    LinkedinMainController* area() const { return core::find<LinkedinMainController>(); }

    // Opens the home through its gallery entry and waits until the agents are shown. Tests that
    // expect another body, such as "failed" or "notConnected", click the entry themselves, since
    // this wait would run out.
    LinkedinStatScreen* openHome()
    {
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:linkedin-stat")));
        auto* home = qobject_cast<LinkedinStatScreen*>(core::Navigator::instance().currentPage());
        // The ASSERT macros need a function that returns void, so the failure is recorded with
        // EXPECT and null is returned for the caller to assert on. If only the wait below fails,
        // the page is still returned.
        EXPECT_TRUE(home);
        if (!home)
            return nullptr;
        EXPECT_TRUE(spinUntil([home] { return home->bodyState() == u"home"; })) << home->bodyState().toStdString();
        flushEvents();
        return home;
    }
    // Goes through the home's Manage button, so the stack below the list is the one a user would
    // have, and going back leads to the home.
    ManageLinkedinAccountsScreen* openManage()
    {
        if (!openHome())
            return nullptr;
        click(find(QStringLiteral("linkedinAccountsManage")));
        auto* screen = qobject_cast<ManageLinkedinAccountsScreen*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        // The body alone is not enough: the list can already show the agents the home loaded while
        // its own load is running. A test that counts calls or cards needs that load finished.
        EXPECT_TRUE(spinUntil([this, screen] { return screen->bodyState() == u"list" && !area()->isLoading.peek(); }));
        flushEvents();
        return screen;
    }
    // Reads the names from the cards on screen and not from the controller, so a comparison covers
    // the filter, the order and the drawing together.
    QStringList cardNames() const
    {
        QStringList out;
        for (auto* card : shown<LinkedinAgentCard>(QStringLiteral("linkedinManageCard")))
            out << card->findChild<QLabel*>(QStringLiteral("linkedinAgentCardName"))->text();
        return out;
    }
    // Null when the agent has no visible card. Tests ask again after a switch or a reload instead
    // of keeping the pointer, since a card may have been replaced meanwhile.
    LinkedinAgentCard* cardOf(qint64 id) const
    {
        for (auto* card : shown<LinkedinAgentCard>(QStringLiteral("linkedinManageCard")))
            if (card->agent().id == id)
                return card;
        return nullptr;
    }
    LinkedinStatChip* chip(const char* label) const
    {
        return find<LinkedinStatChip>(QStringLiteral("linkedinStatChip:") + QString::fromLatin1(label));
    }
    // The click gives the field the focus before the keys are sent. The assertion leaves just this
    // helper when the field is missing; the test itself goes on.
    void type(QLineEdit* input, const QString& text)
    {
        ASSERT_TRUE(input);
        click(input);
        QTest::keyClicks(input, text);
        flushEvents();
    }
    // The row labels of an open sheet, or an empty list without one, which makes it usable as a
    // condition to wait on.
    QStringList sheetRows() const
    {
        QStringList out;
        for (auto* l : shown<QLabel>(QStringLiteral("sheetRowLabel")))
            out << l->text();
        return out;
    }

    std::unique_ptr<QWidget> window;
    // Not owned here: the window's layout makes the window its parent, so the pointer is invalid
    // once TearDown has reset the window.
    QWidget* gallery = nullptr;
};

} // namespace

TEST_F(LinkedinCompactTest, theHomeOpensInThePhoneFrameWithItsAccountsCardAndTools)
{
    auto* home = openHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(frame()->size(), QSize(360, 724));
    EXPECT_LE(home->width(), 360);
    // The card fits the phone's width: nothing is cut at its right edge.
    auto* card = find(QStringLiteral("linkedinAccountsCard"));
    ASSERT_TRUE(card);
    // The card's right edge is mapped into the home's coordinates, because its own x counts from
    // its direct parent. The home is at most 360 wide, so the card is too.
    EXPECT_LE(card->mapTo(home, QPoint(card->width(), 0)).x(), home->width());
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinAccountsTitle"))->text(), QStringLiteral("Linkedin accounts"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinAccountsCount"))->text(), QStringLiteral("7  Connected"));
    // Seven agents: five pictures and "+2"; no names, so no initials.
    auto* stack = find<AvatarStack>(QStringLiteral("linkedinAccountsAvatars"));
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->drawnCount(), 5);
    EXPECT_EQ(stack->overflowText(), QStringLiteral("+2"));
    EXPECT_EQ(stack->initialAt(0), QString());
    // The overflow circle is the sixth slot, 14 after the fifth.
    EXPECT_EQ(stack->sizeHint(), QSize(14 * 5 + 32, 32));
    QStringList tools;
    for (auto* row : shown(QStringLiteral("linkedinFeatureCard")))
        tools << row->accessibleName();
    // Comparing the whole list fixes the order of the tools as well, and fails on an extra one.
    EXPECT_EQ(tools, QStringList({ "Dashboard", "Leads", "Add Leads", "Grow Your Page", "Auto Post" }));
    testing_support::saveScreenshot(frame(), QStringLiteral("linkedin_compact_home"));

    // The last tool opens its launching-soon page; back returns home.
    auto& nav = core::Navigator::instance();
    QWidget* autoPost = nullptr;
    for (auto* row : shown(QStringLiteral("linkedinFeatureCard")))
        if (row->accessibleName() == u"Auto Post")
            autoPost = row;
    // The last tool can lie below the visible part of the page. It is scrolled into view first,
    // and the flush lets the new position settle before the click.
    if (auto* scroll = home->findChild<QScrollArea*>())
        scroll->ensureWidgetVisible(autoPost);
    flushEvents();
    click(autoPost);
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/linkedin-stat", "/auto-post" }));
    click(find(QStringLiteral("appBarBack")));
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/linkedin-stat" }));
}

TEST_F(LinkedinCompactTest, theAgentShortcutListsActiveAgentsAndItsSearchFindsPausedOnes)
{
    ASSERT_TRUE(openHome());
    click(find(QStringLiteral("linkedinStatSettings")));
    ASSERT_TRUE(spinUntil([this] { return !sheetRows().isEmpty(); }));
    EXPECT_EQ(sheetRows(), QStringList({ "Priya's LinkedIn", "", "Marta Kowalczyk", "Daniel Okafor" }));
    auto* search = find(QStringLiteral("sheetSearch"));
    ASSERT_TRUE(search);
    // The query is in capitals and the name is not, so the match has to ignore case. The agent
    // found is a paused one and was not among the rows above.
    type(search->findChild<QLineEdit*>(), QStringLiteral("HARBOR"));
    // Waits for the exact final list and not for any change, because the rows may still be the old
    // ones right after the last key.
    ASSERT_TRUE(spinUntil([this] { return sheetRows() == QStringList { "Harbor Sales Desk" }; }))
        << sheetRows().join(u'|').toStdString();
    QWidget* row = find<QLabel>(QStringLiteral("sheetRowLabel"))->parentWidget();
    click(row);
    auto& nav = core::Navigator::instance();
    ASSERT_TRUE(spinUntil([&] { return nav.currentRoute() == u"/linkedin-agent-configuration"; }));
    // The page receives the whole agent in its argument map, not just an id, so the test unpacks
    // the model to see which row was opened.
    const auto agent = nav.arguments().toMap().value(QStringLiteral("agent")).value<LinkedinAccountModel>();
    EXPECT_EQ(agent.id, 3);
    click(find(QStringLiteral("appBarBack")));
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/linkedin-stat" }));
}

TEST_F(LinkedinCompactTest, withoutAnActiveAgentTheShortcutOpensNothing)
{
    ASSERT_TRUE(openHome());
    LinkedinMainController* c = area();
    // The agents are paused in the controller's list alone, without a request. Setting one field
    // in the changes leaves the other values of each copy as they were.
    QList<LinkedinAccountModel> paused;
    LinkedinAccountChanges off;
    off.isActive = false;
    for (const auto& a : c->agents.peek())
        paused << a.copyWith(off);
    c->agents.assign(paused);
    flushEvents();
    click(find(QStringLiteral("linkedinStatSettings")));
    // Neither an overlay nor a new page may appear: the tap has no effect without an active agent.
    EXPECT_TRUE(OverlayHost::instance()->layers().isEmpty());
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/linkedin-stat"));
}

TEST_F(LinkedinCompactTest, aHomeWithoutAgentsInvitesToConnect)
{
    signInAs(2); // a user with no LinkedIn account
    // The entry is clicked directly, because openHome waits for the body "home", which a user
    // without agents does not reach.
    click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:linkedin-stat")));
    auto* home = qobject_cast<LinkedinStatScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(home);
    ASSERT_TRUE(spinUntil([home] { return home->bodyState() == u"notConnected"; })) << home->bodyState().toStdString();
    flushEvents();
    EXPECT_TRUE(find(QStringLiteral("linkedinNotConnectButton")));
    EXPECT_FALSE(find(QStringLiteral("linkedinAccountsCard")));
}

TEST_F(LinkedinCompactTest, aHomeWhoseAgentsFailedToLoadSaysWhyAndRetries)
{
    // The failure is set before the click, since opening the page starts the load that has to meet
    // it.
    server().failNext("/ai-sdr/agents/", 500);
    click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:linkedin-stat")));
    auto* home = qobject_cast<LinkedinStatScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(home);
    ASSERT_TRUE(spinUntil([home] { return home->bodyState() == u"failed"; })) << home->bodyState().toStdString();
    flushEvents();
    // A failed load must not look like an account without agents, or the user would be asked to
    // connect accounts that already exist.
    EXPECT_FALSE(find(QStringLiteral("linkedinNotConnectButton")));
    auto* reason = find<QLabel>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->text().isEmpty());
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_compact_home_agents_failed"));
    // The failure applied to one request only, so the retry is answered normally and has to clear
    // the stored error too.
    click(find(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([home] { return home->bodyState() == u"home"; })) << home->bodyState().toStdString();
    EXPECT_TRUE(area()->agentsError.peek().isEmpty());
}

TEST_F(LinkedinCompactTest, theAccountListCountsFiltersAndSearches)
{
    auto* screen = openManage();
    ASSERT_TRUE(screen);
    auto& nav = core::Navigator::instance();
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/linkedin-stat", "/manage-linkedin-accounts" }));
    // Active and Paused divide the total, 4 + 3 = 7. Connected is counted on its own and overlaps
    // both, so the four numbers do not add up.
    const struct {
        const char* label;
        int count;
    } counts[] = { { "Total", 7 }, { "Active", 4 }, { "Paused", 3 }, { "Connected", 6 } };
    for (const auto& c : counts) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(chip(c.label));
        EXPECT_EQ(chip(c.label)->count(), c.count);
        // The string_view makes this a comparison of the text; two char pointers would be compared
        // by address.
        EXPECT_EQ(chip(c.label)->isSelected(), c.label == std::string_view("Total"));
    }
    EXPECT_EQ(cardNames(),
        QStringList({ "Priya's LinkedIn", "Harbor Sales Desk",
            "New LinkedIn outreach for office fit-out firms in Hamburg and Berlin", "Unnamed Agent", "Marta Kowalczyk",
            "Daniel Okafor", "Luis Fernandez" }));
    LinkedinAgentCard* priya = cardOf(1);
    ASSERT_TRUE(priya);
    EXPECT_EQ(priya->findChild<QLabel*>(QStringLiteral("linkedinAgentCardLimits"))->text(),
        QStringLiteral("20 Invites/day  \u2022  30 Messages/day"));
    EXPECT_EQ(priya->findChild<QLabel*>(QStringLiteral("linkedinAgentCardUsername"))->text(),
        QStringLiteral("@priya-raman-hpt"));
    EXPECT_EQ(
        priya->findChild<QLabel*>(QStringLiteral("linkedinAgentCardStatus"))->text(), QStringLiteral("\u25CF ACTIVE"));
    EXPECT_EQ(cardOf(3)->findChild<QLabel*>(QStringLiteral("linkedinAgentCardStatus"))->text(),
        QStringLiteral("\u25CF PAUSED"));
    // The switch on the card has to agree with the status text beside it, as both show the same
    // flag.
    EXPECT_FALSE(cardOf(3)->toggle()->isChecked());
    testing_support::saveScreenshot(frame(), QStringLiteral("linkedin_compact_accounts"));

    // A chip filters; its count stays over all agents.
    click(chip("Paused"));
    EXPECT_EQ(cardNames(),
        QStringList({ "Harbor Sales Desk", "New LinkedIn outreach for office fit-out firms in Hamburg and Berlin",
            "Luis Fernandez" }));
    EXPECT_TRUE(chip("Paused")->isSelected());
    EXPECT_FALSE(chip("Total")->isSelected());
    // A search that matches none keeps the bar and the chips.
    auto* bar = find<InlineSearchBar>(QStringLiteral("manageAccountsSearch"));
    ASSERT_TRUE(bar);
    // The chip and the search apply together. The agent searched for is active, so nothing is left
    // while Paused is selected, and the same query finds the card once Total is chosen.
    type(bar->input(), QStringLiteral("marta"));
    EXPECT_TRUE(cardNames().isEmpty());
    EXPECT_TRUE(find(QStringLiteral("manageAccountsNoMatch")));
    // The change to the empty result must not replace the input, or typing would break off as soon
    // as a query matches nothing.
    EXPECT_TRUE(bar->input()->hasFocus());
    EXPECT_EQ(chip("Total")->count(), 7);
    click(chip("Total"));
    EXPECT_EQ(cardNames(), QStringList { "Marta Kowalczyk" });
    EXPECT_FALSE(find(QStringLiteral("manageAccountsNoMatch")));
    click(chip("Connected"));

    // Closing empties the shared filters: the next screen on the controller starts unfiltered.
    LinkedinMainController* c = area();
    EXPECT_EQ(c->statusFilter.peek(), QStringLiteral("Connected"));
    click(find(QStringLiteral("appBarBack")));
    // The filter is emptied some time after the page has closed, hence the wait. The search typed
    // earlier goes with it, and all 7 agents are back.
    ASSERT_TRUE(spinUntil([c] { return c->statusFilter.peek() == u"Total"; }));
    EXPECT_EQ(c->searchQuery.peek(), QString());
    EXPECT_EQ(c->filteredAgents().size(), 7);
}

TEST_F(LinkedinCompactTest, aRefusedCardSwitchIsPutBackAndAnAcceptedOneStays)
{
    ASSERT_TRUE(openManage());
    // One request for agent 3 will fail. The switch moves at the click, so the refusal has to turn
    // it back and leave the Active count at 4.
    server().failNext("/ai-sdr/agents/3/", 500);
    click(cardOf(3)->toggle());
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([this] { return toasts->failures().size() == 1; }));
    flushEvents();
    EXPECT_EQ(toasts->failures(), QStringList { "The server ran into a problem. Try again in a moment." });
    EXPECT_FALSE(cardOf(3)->toggle()->isChecked());
    EXPECT_EQ(chip("Active")->count(), 4);

    // The failure has been used up, so the same click now succeeds. Active goes from 4 to 5,
    // counted from the changed agent without reopening the list.
    click(cardOf(3)->toggle());
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_TRUE(cardOf(3)->toggle()->isChecked());
    EXPECT_EQ(cardOf(3)->findChild<QLabel*>(QStringLiteral("linkedinAgentCardStatus"))->text(),
        QStringLiteral("\u25CF ACTIVE"));
    EXPECT_EQ(chip("Active")->count(), 5);
    // The body holds the changed flag and nothing else, so the switch cannot overwrite other
    // settings of the agent.
    EXPECT_EQ(lastBody("/ai-sdr/agents/3/", "PATCH"), json::Object({ { "is_active", true } }));
}

TEST_F(LinkedinCompactTest, aCardOpensItsDetailAndADisconnectLeadsBackToTheShorterList)
{
    ASSERT_TRUE(openManage());
    auto& nav = core::Navigator::instance();
    click(cardOf(6));
    ASSERT_EQ(nav.currentRoute(), QStringLiteral("/agent-detail"));
    auto* detail = qobject_cast<AgentDetailScreen*>(nav.currentPage());
    ASSERT_TRUE(detail);
    // The detail already has its agent right after the click, before its own request has been
    // answered; the page is not empty meanwhile.
    EXPECT_EQ(area()->agentDetail.peek()->id, 6);
    ASSERT_TRUE(spinUntil([&] { return calls("/ai-sdr/agents/6/") == 1 && !area()->isDetailLoading.peek(); }));
    flushEvents();
    EXPECT_EQ(find<QLabel>(QStringLiteral("agentDetailName"))->text(), QStringLiteral("Marta Kowalczyk"));

    click(find(QStringLiteral("agentDetailDisconnect")));
    // The confirmation hook answers by itself, so no dialog is clicked here. The route changes
    // back to the list once the disconnect is through.
    ASSERT_TRUE(spinUntil([&] { return nav.currentRoute() == u"/manage-linkedin-accounts"; }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(asked, QStringList { "Disconnect Account: Disconnect \"Marta Kowalczyk\" from LinkedIn?" });
    EXPECT_EQ(toasts->messages(), QStringList { "Account disconnected successfully" });
    // The controller is shared by the pages, so it must let go of the removed agent. The list
    // drops the card as well, and the total goes from 7 to 6.
    EXPECT_FALSE(area()->agentDetail.peek());
    EXPECT_FALSE(cardOf(6));
    EXPECT_EQ(chip("Total")->count(), 6);
}

TEST_F(LinkedinCompactTest, pullingTheListReloadsTheAgents)
{
    ASSERT_TRUE(openManage());
    // Opening the home and the list has already loaded the agents, so the reload is measured
    // against this count and not against zero.
    const int before = calls("/ai-sdr/agents/");
    auto* scroll = find<QScrollArea>(QStringLiteral("manageAccountsScroll"));
    ASSERT_TRUE(scroll);
    // Two notches past the top, as a wheel pulls.
    for (int i = 0; i < 2; ++i) {
        // An angle of 120 is one notch of a common wheel, and a positive y turns it upwards. The
        // list already stands at its top, so the turn has nothing to scroll and counts as a pull.
        const QPoint at = scroll->viewport()->rect().center();
        QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
    }
    ASSERT_TRUE(spinUntil([&] { return calls("/ai-sdr/agents/") == before + 1; }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(cardNames().size(), 7);
}

TEST_F(LinkedinCompactTest, anAccountListThatFailedToLoadSaysWhyAndRetries)
{
    ASSERT_TRUE(openHome());
    LinkedinMainController* c = area();
    // The agents from the home are removed first. With cards to show, a failed load would keep the
    // list, as the end of this test checks, and the body "failed" would not appear.
    c->agents.clear();
    server().failNext("/ai-sdr/agents/", 500);
    ASSERT_TRUE(core::Navigator::instance().to(QStringLiteral("/manage-linkedin-accounts")));
    auto* screen = qobject_cast<ManageLinkedinAccountsScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == u"failed"; })) << screen->bodyState().toStdString();
    flushEvents();
    // The offer to connect belongs to an account without agents, not to a load that failed.
    EXPECT_FALSE(find(QStringLiteral("manageAccountsConnect")));
    ASSERT_TRUE(find(QStringLiteral("compactListErrorText")));
    click(find(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == u"list"; })) << screen->bodyState().toStdString();
    flushEvents();
    EXPECT_EQ(cardNames().size(), 7);
    // A later failure keeps the cards, with the reason above them.
    server().failNext("/ai-sdr/agents/", 500);
    // The task is started without waiting for its result; the empty callback ignores it. The next
    // line watches the controller instead, until the error is set and the loading has ended.
    QCoro::connect(c->fetchAgents(), c, [] {});
    ASSERT_TRUE(spinUntil([c] { return !c->agentsError.peek().isEmpty() && !c->isLoading.peek(); }));
    flushEvents();
    EXPECT_EQ(screen->bodyState(), QStringLiteral("list"));
    EXPECT_TRUE(find(QStringLiteral("compactListErrorText")));
    EXPECT_EQ(cardNames().size(), 7);
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_compact_accounts_reload_failed"));
}

TEST_F(LinkedinCompactTest, anAccountWithoutAgentsShimmersThenOffersToConnect)
{
    ASSERT_TRUE(openHome());
    LinkedinMainController* c = area();
    // Both steps are needed: the agents of the first user would keep the list filled, and the
    // first user's sign-in would load them again.
    c->agents.clear();
    signInAs(2); // a user with no LinkedIn account
    // The list's own load answers late: the shimmer, then the empty state.
    server().delayNext("/ai-sdr/agents/", 300);
    ASSERT_TRUE(core::Navigator::instance().to(QStringLiteral("/manage-linkedin-accounts")));
    auto* screen = qobject_cast<ManageLinkedinAccountsScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(screen);
    // The delayed answer keeps the shimmer up long enough to be caught. Without it the body could
    // change to "empty" before the first look.
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == u"shimmer"; })) << screen->bodyState().toStdString();
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == u"empty"; })) << screen->bodyState().toStdString();
    flushEvents();
    // Its button runs the connection (the provider's page left at once), then reloads.
    const int loads = calls("/ai-sdr/agents/");
    click(find(QStringLiteral("manageAccountsConnect")));
    // The count was taken after the first load had finished, so exactly one more call is the
    // reload that follows the connection.
    ASSERT_TRUE(spinUntil([&] { return calls("/ai-sdr/agents/") == loads + 1 && !c->isLoading.peek(); }));
    flushEvents();
    EXPECT_EQ(calls("/api/mobile/linkedin/connect/"), 1);
    // Nothing was connected: still the invitation.
    EXPECT_EQ(screen->bodyState(), QStringLiteral("empty"));
}

TEST_F(LinkedinCompactTest, aConfigurationSavedFromTheDetailReturnsToTheReloadedList)
{
    ASSERT_TRUE(openManage());
    auto& nav = core::Navigator::instance();
    click(cardOf(1));
    ASSERT_EQ(nav.currentRoute(), QStringLiteral("/agent-detail"));
    ASSERT_TRUE(spinUntil([&] { return !area()->isDetailLoading.peek(); }));
    flushEvents();
    click(find(QStringLiteral("agentDetailConfigure")));
    ASSERT_EQ(nav.currentRoute(), QStringLiteral("/linkedin-agent-configuration"));
    // Counted just before saving, so the loads made by opening the pages are left out.
    const int loads = calls("/ai-sdr/agents/");
    auto* save = find(QStringLiteral("agentConfigurationSave"));
    ASSERT_TRUE(save);
    // The button may lie below the visible part of the form, where a click would not reach it.
    if (auto* scroll = nav.currentPage()->findChild<QScrollArea*>())
        scroll->ensureWidgetVisible(save);
    flushEvents();
    click(save);
    // Saving leaves two pages at once, the configuration and the detail beneath it, and ends on
    // the list. A single step back would show the detail.
    ASSERT_TRUE(spinUntil([&] {
        return nav.stack() == QStringList({ "/home", "/linkedin-stat", "/manage-linkedin-accounts" });
    }));
    ASSERT_TRUE(spinUntil([&] { return calls("/ai-sdr/agents/") == loads + 1 && !area()->isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(toasts->messages(), QStringList { "Agent configuration saved successfully" });
    // No field was edited before saving, so the cap in the request is the one the form already
    // held.
    EXPECT_EQ(lastBody("/ai-sdr/agents/1/", "PATCH").at("daily_lead_cap").as_int64(), 250);
    EXPECT_EQ(cardNames().size(), 7);
}

TEST_F(LinkedinCompactTest, theAgentConfigurationWithEverySectionOpenScrollsWithThinBarsOnly)
{
    ASSERT_TRUE(openManage());
    auto& nav = core::Navigator::instance();
    click(cardOf(1));
    ASSERT_EQ(nav.currentRoute(), QStringLiteral("/agent-detail"));
    ASSERT_TRUE(spinUntil([&] { return !area()->isDetailLoading.peek(); }));
    flushEvents();
    click(find(QStringLiteral("agentDetailConfigure")));
    ASSERT_EQ(nav.currentRoute(), QStringLiteral("/linkedin-agent-configuration"));
    QWidget* page = nav.currentPage();
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("agentConfigurationScroll"));
    ASSERT_TRUE(scroll);
    auto* config = core::find<AgentConfigurationController>();
    ASSERT_TRUE(config);
    // The sections in the page's order, each opened by a tap on its header.
    const core::Rx<bool>* open[]
        = { &config->isLimitsExpanded, &config->isBehaviorExpanded, &config->isTargetingExpanded,
              &config->isMessagingExpanded, &config->isScheduleExpanded, &config->isLanguagesExpanded };
    const QList<QWidget*> headers = page->findChildren<QWidget*>(QStringLiteral("configSectionHeader"));
    // Headers and flags are paired by their index, so the counts have to agree. A further section
    // needs its flag added to the array at the same position.
    ASSERT_EQ(headers.size(), int(std::size(open)));
    for (int i = 0; i < headers.size(); ++i) {
        // An open section is left alone. For the others the flag was false before the tap, so a
        // true flag afterwards proves that the tap opened it.
        if (open[i]->peek())
            continue;
        // Each opened section pushes the later headers down, so every header is scrolled into view
        // right before its own click.
        scroll->ensureWidgetVisible(headers.at(i));
        flushEvents();
        click(headers.at(i));
        EXPECT_TRUE(open[i]->peek()) << i;
    }
    testing_support::waitForAnswers();
    // The bars are examined and the picture is taken once the frame has stopped moving, not
    // halfway through an opening section.
    testing_support::waitUntilStill(frame());
    EXPECT_EQ(testing_support::wideScrollBars(frame()), QStringList());
    testing_support::saveScreenshot(frame(), QStringLiteral("linkedin_agent_configuration_open_360x724"));
}

TEST_F(LinkedinCompactTest, theAccountsCardAddsAnAccountAndItsBodyManages)
{
    auto* home = openHome();
    ASSERT_TRUE(home);
    // The provider's page is left at once: nothing registered, the home again.
    click(find(QStringLiteral("linkedinAccountsAdd")));
    ASSERT_TRUE(spinUntil([home] { return home->bodyState() == u"home"; }));
    EXPECT_EQ(calls("/api/mobile/linkedin/connect/"), 1);
    // The connection was started once but nothing was registered. Leaving the provider's page is
    // no failure either, so no error toast may appear.
    EXPECT_EQ(calls("/api/mobile/linkedin/register/"), 0);
    EXPECT_TRUE(toasts->failures().isEmpty());
    // A tap on the card outside its buttons manages the accounts.
    flushEvents();
    auto* card = find(QStringLiteral("linkedinAccountsCard"));
    ASSERT_TRUE(card);
    // The point is given explicitly: half the width across and 8 pixels below the top edge, which
    // lies outside the card's buttons.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 8));
    flushEvents();
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/manage-linkedin-accounts"));
}

namespace {

TEST_F(LinkedinCompactTest, eachCompactGalleryScreenFitsThePhone)
{
    // The home first: it loads the agents the detail and the configuration open on.
    const QStringList routes { QStringLiteral("linkedin-stat"), QStringLiteral("manage-linkedin-accounts"),
        QStringLiteral("agent-detail"), QStringLiteral("linkedin-agent-configuration"), QStringLiteral("auto-post"),
        QStringLiteral("grow-your-page"), QStringLiteral("linkedin-dashboard"), QStringLiteral("linkedin-leads"),
        QStringLiteral("linkedin-add-lead") };
    ASSERT_TRUE(openHome());
    // Going back leaves the loaded agents in place and the stack at its bottom page, so the walk
    // opens every screen from the same start.
    core::Navigator::instance().back();
    flushEvents();
    auto* overlay = frame()->findChild<OverlayHost*>();
    ASSERT_TRUE(overlay);
    // The lambda takes the routes by reference, which holds because the list is a local of this
    // test and outlives the call. The index picks the gallery entry for the same position in that
    // list.
    testing_support::walkTheGallery(frame(), overlay, QStringLiteral("linkedin"), routes, [this, &routes](int i) {
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + routes.at(i)));
    });
}

} // namespace
