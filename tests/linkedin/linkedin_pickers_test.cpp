// The agent pickers, the mini avatars, the brain's selector and the
// not-connected screen, driven by clicks.

#include "../support/screen_support.h"
#include "linkedin_fixture.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "pages/linkedin/linkedin_leads_shimmer.h"
#include "pages/brain/desktop/widgets/brain_agent_selector_desktop.h"
#include "pages/linkedin/linkedin_not_connect_screen.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using testing_support::await;
using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

namespace {

// Sets just these four fields and leaves the others at the model's defaults. The tests tell agents
// apart by `id`, so give each one its own; an empty `name` is valid input and exercises the
// fallback texts.
LinkedinAccountModel pickerAgent(qint64 id, const QString& name, bool active, const QString& company = {})
{
    LinkedinAccountModel a;
    a.id = id;
    a.agentName = name;
    a.isActive = active;
    a.companyName = company;
    return a;
}

// Counts the children a widget lets go: a rebuilt content is one.
class ChildrenDropped : public QObject {
public:
    // The watched widget becomes the parent, so the filter is freed with it and a test may keep a
    // bare pointer. Counting starts here: create it after the first content is built, or that
    // build may be counted too.
    explicit ChildrenDropped(QWidget* watched)
        : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    // Qt sends ChildRemoved to the direct parent alone, so replacing a content widget counts one,
    // however many widgets sit inside it. Returning false lets the event go on to the watched
    // widget.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildRemoved)
            ++count;
        return false;
    }
};

// Gives each test a visible window with a layout for the widget under test and a host for its
// menus. Tests open a menu with a click on the placed widget and then choose from it with
// `pickRow`.
class LinkedinPickersTest : public LinkedinTest {
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        column = new QVBoxLayout(window.get());
        // A child of the window but not part of its layout, so it takes no room from the placed
        // widgets.
        overlay = new OverlayHost(window.get());
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // The window goes first, with everything placed in it, because those widgets may still be
        // bound to a controller that the base fixture looks after. The flush lets pending events
        // run before the base is torn down.
        window.reset();
        flushEvents();
        LinkedinTest::TearDown();
    }
    // Adding to the layout hands `w` to the window, so tests pass a bare `new` and never delete
    // it. The alignment keeps the widget at its own size instead of stretching it over the window,
    // and the flush settles its geometry before a test clicks on it.
    template <class W> W* place(W* w)
    {
        column->addWidget(w, 0, Qt::AlignTop | Qt::AlignLeft);
        w->show();
        flushEvents();
        return w;
    }
    // Clicks the menu's row `i` as a user does.
    void pickRow(int i)
    {
        // The menu must already be open. A failed ASSERT leaves just this helper and not the
        // calling test, so callers still check what the pick brought about.
        DtMenu* menu = window->findChild<DtMenu*>();
        ASSERT_TRUE(menu);
        QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(i).center());
        flushEvents();
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window, like `overlay`: both pointers are stale once TearDown has reset it.
    QVBoxLayout* column = nullptr;
    OverlayHost* overlay = nullptr;
};

} // namespace

TEST_F(LinkedinPickersTest, theAllAgentsEntryIsReportedAsNoneAndAnAgentAsItself)
{
    QList<std::optional<LinkedinAccountModel>> chosen;
    LinkedinAgentSelectorDesktop::Options o;
    o.agents = { pickerAgent(1, "Priya", true, "Harbor"), pickerAgent(2, "", false) };
    o.selected = o.agents[0];
    o.showAllOption = true;
    o.showSubtitle = true;
    o.onChanged = [&](const std::optional<LinkedinAccountModel>& a) { chosen << a; };
    auto* selector = place(new LinkedinAgentSelectorDesktop(o));
    EXPECT_EQ(selector->titleText(), QStringLiteral("Priya"));
    EXPECT_EQ(selector->subtitleText(), QStringLiteral("Harbor"));
    const QList<DtMenuItem> items = selector->menuItems();
    ASSERT_EQ(items.size(), 3);
    // Entries are compared by their start, since an entry may carry more text after the name.
    EXPECT_TRUE(items[0].text.startsWith(QStringLiteral("All Agents")));
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
    // The second agent has no name, so its entry falls back to "Agent".
    EXPECT_TRUE(items[2].text.startsWith(QStringLiteral("Agent")));
    click(selector);
    pickRow(0);
    click(selector);
    // The "All Agents" entry takes row 0 and moves the agents down by one: row 2 is `agents[1]`,
    // whose id is 2.
    pickRow(2);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_FALSE(chosen[0].has_value());
    ASSERT_TRUE(chosen[1].has_value());
    EXPECT_EQ(chosen[1]->id, 2);
}

TEST_F(LinkedinPickersTest, theClosedSelectorReadsAsItsOptionsSay)
{
    struct Case {
        QList<LinkedinAccountModel> agents;
        std::optional<LinkedinAccountModel> selected;
        bool all;
        bool subtitle;
        const char* title;
        const char* sub;
        // Last and defaulted, so a case names it only when the count is unknown. With an empty
        // list, true reads "0 agents" and false leaves the subtitle empty.
        bool countKnown = true;
    };
    const LinkedinAccountModel named = pickerAgent(4, "Marta", true, "Harbor");
    // The choice supplies the title by itself: in the last case agent 9 is not in the list, yet
    // the title is its fallback "Agent". Marta has a company, but her subtitle stays empty because
    // `subtitle` is false.
    const std::vector<Case> cases {
        { { named }, std::nullopt, true, true, "All Agents", "1 agent" },
        { {}, std::nullopt, true, true, "All Agents", "0 agents" },
        // Agents that could not be loaded are not counted as none.
        { {}, std::nullopt, true, true, "All Agents", "", false },
        { { named }, std::nullopt, false, true, "Select Agent", "" },
        { { named }, named, false, false, "Marta", "" },
        { { named }, pickerAgent(9, "", true), false, true, "Agent", "" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        LinkedinAgentSelectorDesktop::Options o;
        o.agents = k.agents;
        o.selected = k.selected;
        o.showAllOption = k.all;
        o.showSubtitle = k.subtitle;
        o.countKnown = k.countKnown;
        // Built on the stack and never shown, as the texts are ready once the constructor is done.
        LinkedinAgentSelectorDesktop s(o);
        EXPECT_EQ(s.titleText(), QString::fromLatin1(k.title));
        EXPECT_EQ(s.subtitleText(), QString::fromLatin1(k.sub));
    }
}

TEST(LinkedinMiniAvatars, stackThreeAtMostAndShowTheDiscWithoutAgents)
{
    QList<LinkedinAccountModel> five;
    for (int i = 1; i <= 5; ++i)
        five << pickerAgent(i, QStringLiteral("A%1").arg(i), true);
    LinkedinStackedMiniAvatars stacked(five, 40, 3);
    EXPECT_EQ(stacked.shownAvatars(), 3);
    // The last avatar takes its full 40 and the two before it add 44 between them, 84 in all. The
    // two agents beyond the limit add nothing.
    EXPECT_EQ(stacked.width(), 44 + 40);
    EXPECT_EQ(stacked.height(), 40);
    LinkedinStackedMiniAvatars none({}, 28, 3);
    EXPECT_EQ(none.shownAvatars(), 0);
    // With no agents the widget still takes the room of one avatar, so it doesn't collapse to
    // nothing.
    EXPECT_EQ(none.size(), QSize(28, 28));
    // The `.invalid` domain is reserved and never resolves, so no picture can arrive and the
    // initial has to stand in; without a name that is "?".
    LinkedinMiniAvatar nameless(QString(), QStringLiteral("https://media.invalid/none.png"), 28);
    EXPECT_EQ(nameless.initial(), QStringLiteral("?"));
    EXPECT_FALSE(nameless.showsImage());
    // One name, one colour, from the five of the palette.
    const QList<QRgb> palette { 0xFF3B82F6, 0xFF8B5CF6, 0xFF22C55E, 0xFFF59E0B, 0xFFEF4444 };
    // The empty name is tried as well, since it must also land on a palette entry.
    for (const char* n : { "Priya", "Marta", "Daniel", "Luis", "" })
        EXPECT_TRUE(palette.contains(LinkedinMiniAvatar::colorFor(QString::fromLatin1(n)).rgba())) << n;
    EXPECT_EQ(
        LinkedinMiniAvatar::colorFor(QStringLiteral("Priya")), LinkedinMiniAvatar::colorFor(QStringLiteral("Priya")));
}

TEST(BrainAgentSelectorRules, offerTheActiveAgentsAndKeepAPausedChoiceFirst)
{
    const auto a = pickerAgent(1, "A", true);
    const auto b = pickerAgent(2, "B", false);
    const auto c = pickerAgent(3, "C", true);
    const auto ids = [](const QList<LinkedinAccountModel>& l) {
        QList<qint64> out;
        for (const auto& x : l)
            out << x.id;
        return out;
    };
    // Without a choice the paused agent 2 is left out, which gives 1, 3.
    EXPECT_EQ(ids(BrainAgentSelectorDesktop::offered({ a, b, c }, std::nullopt)), QList<qint64>({ 1, 3 }));
    // A paused agent that is the current choice stays on offer and moves to the front: 2, 1, 3.
    EXPECT_EQ(ids(BrainAgentSelectorDesktop::offered({ a, b, c }, b)), QList<qint64>({ 2, 1, 3 }));
    // An active choice keeps its place in the list: 1, 3 and not 3, 1.
    EXPECT_EQ(ids(BrainAgentSelectorDesktop::offered({ a, b, c }, c)), QList<qint64>({ 1, 3 }));
    // When no agent is active the filter is dropped and the whole list is offered, so the selector
    // is not left empty.
    EXPECT_EQ(ids(BrainAgentSelectorDesktop::offered({ b }, std::nullopt)), QList<qint64>({ 2 }));
}

TEST_F(LinkedinPickersTest, theBrainSelectorShimmersWhileLoadingThenOffersConnect)
{
    core::RxList<LinkedinAccountModel> agents;
    core::Rx<std::optional<LinkedinAccountModel>> selected;
    core::Rx<bool> loading { true };
    core::Rx<QString> failure;
    int connects = 0;
    std::optional<LinkedinAccountModel> chosen;
    auto* selector = place(new BrainAgentSelectorDesktop(
        agents, selected, loading, failure, [&](const std::optional<LinkedinAccountModel>& a) { chosen = a; },
        [&] { ++connects; }, [] {}));
    EXPECT_EQ(selector->shown(), BrainAgentSelectorDesktop::Shown::loading);
    loading = false;
    flushEvents();
    // Loading has ended with an empty list and no failure, which is the one mix here that leads to
    // the connect button.
    ASSERT_EQ(selector->shown(), BrainAgentSelectorDesktop::Shown::connect);
    click(selector->findChild<PrimaryButton*>(QStringLiteral("brainConnectLinkedin")));
    EXPECT_EQ(connects, 1);
    EXPECT_FALSE(chosen);
    agents.assign({ pickerAgent(1, "A", false), pickerAgent(2, "B", false) });
    flushEvents();
    ASSERT_EQ(selector->shown(), BrainAgentSelectorDesktop::Shown::selector);
    // Looked up after the flush, because this drop-down did not exist while the connect button was
    // shown.
    auto* dropdown = selector->findChild<LinkedinAgentSelectorDesktop*>();
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->menuItems().size(), 2);
    click(dropdown);
    // Both agents are paused, so both are offered, and there is no "All Agents" row: row 1 is
    // agent 2.
    pickRow(1);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, 2);
}

// An answer of the agents sets the list, the choice and the loading flag
// one after another: the selector is built once from where they end, not
// once for each (three copies of a hundred thousand agents held the window
// for a third of a second), and the list it offers is the one it was given
// when it filters no agent out.
TEST_F(LinkedinPickersTest, theBrainSelectorIsBuiltOncePerAnswerAndSharesAnUnfilteredList)
{
    core::RxList<LinkedinAccountModel> agents;
    core::Rx<std::optional<LinkedinAccountModel>> selected;
    core::Rx<bool> loading { true };
    core::Rx<QString> failure;
    auto* selector = place(new BrainAgentSelectorDesktop(
        agents, selected, loading, failure, [](const std::optional<LinkedinAccountModel>&) {}, [] {}, [] {}));
    ASSERT_EQ(selector->shown(), BrainAgentSelectorDesktop::Shown::loading);
    // Attached once the shimmer stands, so the one drop expected below is the shimmer giving way
    // to the drop-down.
    auto* dropped = new ChildrenDropped(selector);

    QList<LinkedinAccountModel> answer;
    for (int i = 1; i <= 500; ++i)
        answer << pickerAgent(i, QStringLiteral("Agent %1").arg(i), true);
    // The three changes come without a flush between them. A rebuild on each would drop a content
    // every time and take the count past 1.
    agents.assign(answer);
    selected = answer.front();
    loading = false;
    flushEvents();
    EXPECT_EQ(dropped->count, 1);
    ASSERT_EQ(selector->shown(), BrainAgentSelectorDesktop::Shown::selector);
    auto* dropdown = selector->findChild<LinkedinAgentSelectorDesktop*>();
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->menuItems().size(), 500);

    // These are the two ways in which nothing is filtered out: every agent is active, or none is
    // and the whole list is offered.
    for (const bool active : { true, false }) {
        SCOPED_TRACE(active ? "every agent active" : "none active");
        QList<LinkedinAccountModel> all;
        for (int i = 1; i <= 3; ++i)
            all << pickerAgent(i, QStringLiteral("Agent %1").arg(i), active);
        // `isSharedWith` holds only while both lists use the same storage, so an equal but copied
        // list would fail. The choice is already at the front and needs no move, even when paused.
        EXPECT_TRUE(BrainAgentSelectorDesktop::offered(all, all.front()).isSharedWith(all));
        EXPECT_TRUE(BrainAgentSelectorDesktop::offered(all, std::nullopt).isSharedWith(all));
    }
}

TEST_F(LinkedinPickersTest, theBrainSelectorSaysWhenTheAgentsFailedAndRefreshes)
{
    // Must be set before `loaded()`, whose request is the one meant to fail; the later refresh
    // then gets its answer.
    server().failNext("/ai-sdr/agents/", 502);
    LinkedinMainController* c = loaded();
    ASSERT_FALSE(c->agentsError.peek().isEmpty());
    ASSERT_TRUE(c->agents.peek().isEmpty());
    int connects = 0;
    // The selector does not own the controller, so the refresh goes through a guarded pointer and
    // does nothing once the controller is gone.
    QPointer<LinkedinMainController> guard(c);
    auto* selector = place(new BrainAgentSelectorDesktop(
        c->agents, c->selectedAgent, c->isLoading, c->agentsError, [](const std::optional<LinkedinAccountModel>&) {},
        [&] { ++connects; },
        [guard] {
            if (guard)
                QCoro::connect(guard->fetchAgents(), guard.data(), [] {});
        }));
    // Not "Connect LinkedIn": the agents may well be there.
    ASSERT_EQ(selector->shown(), BrainAgentSelectorDesktop::Shown::failed);
    EXPECT_FALSE(selector->findChild<PrimaryButton*>(QStringLiteral("brainConnectLinkedin")));
    auto* reason = selector->findChild<QLabel*>(QStringLiteral("brainAgentsFailedText"));
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->text(), c->agentsError.peek());
    testing_support::saveScreenshot(selector, QStringLiteral("brain_agent_selector_failed"));
    click(selector->findChild<QWidget*>(QStringLiteral("brainAgentsRefresh")));
    // The refresh runs as a coroutine and its answer comes later, so the test spins the event loop
    // until the selector changes.
    ASSERT_TRUE(spinUntil([selector] { return selector->shown() == BrainAgentSelectorDesktop::Shown::selector; }));
    EXPECT_TRUE(c->agentsError.peek().isEmpty());
    EXPECT_EQ(connects, 0);
}

TEST_F(LinkedinPickersTest, theNotConnectedScreenStartsTheConnectionOnItsController)
{
    LinkedinMainController* c = loaded();
    int opened = 0;
    // Replaces the step that opens the connect page, so the test counts the calls and no real page
    // opens. Returning nullopt ends the connection without a result.
    LinkedinMainController::ui().openConnectPage
        = [&](QString) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
        ++opened;
        co_return std::nullopt;
    };
    auto* screen = place(new LinkedinNotConnectScreen([c] { return c; }, [] {}));
    testing_support::usePhoneSize(screen);
    click(screen->connectButton());
    // Waits for both, since `opened` rises while the connection is still running and `isLoading`
    // shows when the controller has finished.
    ASSERT_TRUE(spinUntil([&] { return opened == 1 && !c->isLoading.peek(); }));
    // Leaving the page without a result is not treated as a failure, so no failure toast may
    // appear.
    EXPECT_TRUE(toasts->failures().isEmpty());
}

TEST(LinkedinLeadsShimmerTest, showsSixRows)
{
    LinkedinLeadsShimmer shimmer;
    // The rows are found by object name, so renaming them in the widget breaks this count.
    EXPECT_EQ(shimmer.findChildren<QWidget*>(QStringLiteral("linkedinLeadsShimmerRow")).size(), 6);
}
