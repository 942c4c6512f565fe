// The phone-width Brain at 360 × 724: the screen's tabs and save button,
// the ICP cards with their formatters, the ICP screen's view and edit modes
// (cancel, and a save the agent takes), the identity, knowledge and
// conversation tabs saved, the onboarding chat with its streamed answers,
// the lead plans with their detail and regeneration, and the gallery's
// entries.

#include "brain_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/brain/icp_detail_controller.h"
#include "controller/brain/onboard_chat_controller.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "core/navigator.h"
#include "pages/brain/compact/brain_screen.h"
#include "pages/brain/compact/icp_detail_screen.h"
#include "pages/brain/compact/lead_plan_detail_screen.h"
#include "pages/brain/compact/onboard_chat_screen.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/dev/brain_screens_gallery.h"

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace brain_compact_test {

// Drives the phone-sized Brain pages with real clicks, wheel turns and keys, then checks three
// places: the widgets on screen, the values in the controllers and the requests the test server
// received. The fixture's helpers look widgets up by object name afresh for nearly every step,
// because a reload or a change of mode may replace them. Most tests open a tab, wait until its
// data is in, act, wait again and compare a request count or a body with a baseline taken before.
// Two tests without the fixture check the static formatting rules with tables of cases.
class BrainCompactTest : public testing_support::PhoneWindowTest<BrainTest> {
protected:
    // Names can occur more than once, also on pages that are hidden at the moment, so a match
    // counts if it would show with the window shown. Without one the result is null, which is why
    // the tests use this call as the condition of `spinUntil`, both for something to appear and
    // for it to go.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    // The same visibility rule as `find`, but with all matches, in the order `findChildren` gives
    // them. Tests rely on that order when they take `[0]` or `[1]`.
    template <class T = QWidget> QList<T*> shown(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                out << w;
        return out;
    }
    // The caret stays where the click put it, so text typed into a filled field may land in its
    // middle. That is enough for an empty field or for an edit that is thrown away; `typeAtEnd` is
    // the one to use when the result has to end with the typed text.
    void typeInto(QWidget* field, const QString& text)
    {
        click(field);
        testing_support::typeIntoFocus(text);
        flushEvents();
    }
    // The brain's ICP tab, the first ICP's detail and its Edit: true once
    // the editor shows.
    bool editFirstIcp()
    {
        // The controller is there before the route opens, the order the other tests follow too.
        brain();
        core::Navigator::instance().to(QStringLiteral("/brain"));
        if (!spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }))
            return false;
        // Tabs count from 0: onboarding 0, identity 1, knowledge 2, ICPs 3, conversation 4, lead
        // plans 5. This moves the tab controller directly, so it does not depend on the pill being
        // in view.
        find<BrainScreen>(QStringLiteral("brainScreen"))->tabs()->animateTo(3);
        if (!spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }))
            return false;
        // An answer still under way may rebuild the list. The card is therefore looked up after
        // the wait, so that the pointer is not one to a card that has just been replaced.
        waitForAnswers();
        flushEvents();
        auto* card = find(QStringLiteral("icpCompactCard_1"));
        // A point near the card's lower left corner, (20, 112) for a card 120 high. The tap is
        // meant for the card itself, which opens the detail, and not for a control on it such as
        // the star, which has an action of its own.
        click(card, QPoint(20, card->height() - 8));
        if (!spinUntil([this] { return find(QStringLiteral("icpDetailScreen")) != nullptr; }))
            return false;
        click(find(QStringLiteral("icpCompactEdit")));
        return spinUntil([this] { return find(QStringLiteral("icpCompactSave")) != nullptr; });
    }
    // The object name sits on the `AppTextField`, while keys and selection belong to the editor
    // inside it. Null when no such field is shown.
    QWidget* editorOf(const QString& name) const
    {
        auto* f = find<AppTextField>(name);
        return f ? f->editor() : nullptr;
    }
    // Scrolls `w` into its scroll area's view.
    QWidget* reveal(QWidget* w)
    {
        // Walks up to the nearest scroll area and stops there, so an outer one around it is not
        // moved. The 40 keeps some room above or below the widget. Events are flushed before
        // returning, so a click that follows uses the new position. `w` comes back unchanged, also
        // when it is null or in no scroll area, so that calls can be nested as in
        // `click(reveal(x))`.
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                area->ensureWidgetVisible(w, 0, 40);
                flushEvents();
                break;
            }
        return w;
    }
    // Opens "/brain" and taps the pill of `tab`, turning the wheel over the
    // strip until the pill is in view.
    BrainScreen* openTab(int tab)
    {
        // Navigates only if the screen is not already showing. A second call in the same test
        // therefore stays on the same screen, and edits made on another tab are still there when
        // the save is pressed.
        if (!find(QStringLiteral("brainScreen")))
            core::Navigator::instance().to(QStringLiteral("/brain"));
        EXPECT_TRUE(spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }));
        auto* screen = find<BrainScreen>(QStringLiteral("brainScreen"));
        auto* strip = window->findChild<AppTabBarCommonWidget*>();
        // The whole pill has to lie inside the strip, not just a part of it. The wheel turns
        // towards the target: from tab 0 to tab 5 it goes by 2, from tab 5 to tab 3 by -2. Twelve
        // turns are the limit, so a pill that cannot be reached ends in a failed check and not in
        // an endless loop.
        for (int turn = 0; turn < 12 && !strip->rect().contains(strip->buttonRect(tab)); ++turn)
            testing_support::wheel(strip->scrollArea()->viewport(), tab > screen->tabs()->index() ? 2 : -2);
        // The click goes to the child that lies under the pill's centre, with the point converted
        // to that child's own coordinates. `childAt` gives null for a point outside the strip,
        // which is how a pill still out of view is noticed.
        const QPoint at = strip->buttonRect(tab).center();
        QWidget* target = strip->childAt(at);
        // EXPECT and not ASSERT, since the fatal checks of GoogleTest return without a value and
        // cannot stand in a function that returns one. The `if` below is needed for the same
        // reason: the function goes on after a failure.
        EXPECT_TRUE(target) << tab;
        if (target)
            click(target, target->mapFrom(strip, at));
        EXPECT_TRUE(spinUntil([&] { return screen->tabs()->index() == tab; })) << tab;
        // The index can change before the strip has stopped moving. Waiting for stillness, then
        // for the answers the new tab asked for, lets the caller use positions and data at once.
        testing_support::waitUntilStill(strip);
        waitForAnswers();
        flushEvents();
        return screen;
    }
    void typeAtEnd(QWidget* editor, const QString& text)
    {
        click(reveal(editor));
        // The widget handed in may be a container around the real editor, so the keys go to
        // whatever holds the focus after the click. End alone reaches the end of the current line;
        // with Control it reaches the end of the text, which matters in fields of several lines.
        if (QWidget* focus = QApplication::focusWidget()) {
            QTest::keyClick(focus, Qt::Key_End);
            QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
        }
        testing_support::typeIntoFocus(text);
        flushEvents();
    }
    void shoot(const QString& name)
    {
        // Waits first, so the picture shows the settled page. A state that exists just while a
        // request is open, such as the typing dots, has to be taken with `saveScreenshot`
        // directly, because it would be gone after this wait.
        waitForAnswers();
        flushEvents();
        testing_support::saveScreenshot(window.get(), name);
    }
};

TEST(BrainCompactRules, theCardsFormatTheirOwnRangesAndTheOnboardingCardItsWebsite)
{
    EXPECT_EQ(IcpCard::fmtRevenue({ 10, 50 }), QStringLiteral("$10M \u2013 $50M"));
    // Revenue is given in millions and shown in whole units, each end with its own: 250 stays
    // "$250M", while 2400 is 2.4 billion and becomes "$2B".
    EXPECT_EQ(IcpCard::fmtRevenue({ 250, 2400 }), QStringLiteral("$250M \u2013 $2B"));
    EXPECT_EQ(IcpCard::fmtRevenue({ 0, 5 }), QStringLiteral("$0M \u2013 $5M"));
    // Halves go up: 2.5 becomes "$3M" and 1500, which is 1.5 billion, "$2B".
    EXPECT_EQ(IcpCard::fmtRevenue({ 2.5, 1500 }), QStringLiteral("$3M \u2013 $2B"));
    EXPECT_EQ(IcpCard::fmtHeadcount({ 50, 200 }), QStringLiteral("50 \u2013 200"));
    // Headcounts are plain numbers, so thousands get a "k", again rounded: 200 stays as it is and
    // 1400 becomes "1k".
    EXPECT_EQ(IcpCard::fmtHeadcount({ 200, 1400 }), QStringLiteral("200 \u2013 1k"));
    EXPECT_EQ(IcpCard::fmtHeadcount({ 1000, 5000 }), QStringLiteral("1k \u2013 5k"));
    const struct {
        const char *known, *website, *domain, *shown;
    } cases[] = {
        { "", "https://www.harbor.example/", "harbor.example/", "harbor.example/" },
        { "kb.example", "https://www.harbor.example", "kb.example", "harbor.example" },
        { "", "www.harbor.example", "www.harbor.example", "harbor.example" },
        { "", "see http://x.example", "see x.example", "see x.example" },
        { "", "", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brain_onboard_card::companyDomain(QString::fromUtf8(c.known), QString::fromUtf8(c.website)),
            QString::fromUtf8(c.domain))
            << c.website;
        EXPECT_EQ(brain_onboard_card::shownWebsite(QString::fromUtf8(c.website)), QString::fromUtf8(c.shown));
    }
    const struct {
        const char* tag;
        tokens::Colour ink;
    } tags[] = { { "Budget decision maker", tokens::kChipAmberText }, { "Risk controller", tokens::kDangerRed },
        { "Economic buyer", tokens::kPurple }, { "Technical evaluator", tokens::kBrandBlue },
        { "champion", tokens::kSuccessGreen } };
    // `colorsFor` returns a pair, and the second part is compared here, the colour of the text.
    // The first part is not checked.
    for (const auto& t : tags)
        EXPECT_EQ(IcpDetailScreen::colorsFor(QString::fromUtf8(t.tag)).second.argb, t.ink.argb) << t.tag;
}

TEST(BrainCompactRules, chatDaysAndTheLeadPlanStagesOfCardAndDetail)
{
    // Messages that differ in their day and time alone; role and text play no part in `startsDay`.
    const auto at = [](int day, int hour, int minute) {
        return OnboardChatMessage { QString(), QStringLiteral("user"), QStringLiteral("x"),
            QDateTime(QDate(2026, 12, day), QTime(hour, minute)) };
    };
    // The calendar date decides, not the time between two messages: 23:50 and 23:55 share a day,
    // while 00:10 starts a new one just fifteen minutes after 23:55.
    const OnboardChatMessage late = at(16, 23, 50), later = at(16, 23, 55), nextDay = at(17, 0, 10);
    const OnboardChatMessage untimed { QString(), QStringLiteral("assistant"), QStringLiteral("y"), {} };
    EXPECT_TRUE(OnboardChatScreen::startsDay(nullptr, late));
    EXPECT_FALSE(OnboardChatScreen::startsDay(&late, later));
    EXPECT_TRUE(OnboardChatScreen::startsDay(&later, nextDay));
    EXPECT_FALSE(OnboardChatScreen::startsDay(nullptr, untimed)); // no time, no chip
    EXPECT_FALSE(OnboardChatScreen::startsDay(&untimed, nextDay)); // a missing time counts as the same day
    EXPECT_FALSE(OnboardChatScreen::startsDay(&late, untimed));

    // `messagePhase` counts from 0. For the stage name it is held within 0 to 4, so 7 reads as 4
    // and -2 as 0. The progress is phase plus one, held between 0 and the number of steps: phase 3
    // of 7 gives 4/7, phase 4 of 2 gives 2/2, phase -2 gives 0/3. The detail's current step starts
    // at 1, so -2 gives 1 there. Card and detail name the stages 3 and 4 differently, so one list
    // of names cannot serve both.
    const struct {
        qint64 phase;
        int steps;
        const char *card, *detail, *progress;
        int total, current;
    } cases[] = {
        { 0, 3, "Rapport", "Rapport", "1/3", 3, 1 },
        { 3, 7, "Follow-up", "Close", "4/7", 7, 4 },
        { 7, 5, "Close", "Follow-Up", "5/5", 5, 5 }, // beyond the last stage
        { 4, 2, "Close", "Follow-Up", "2/2", 2, 2 },
        { 0, 0, "Rapport", "Rapport", "1/0", 5, 1 }, // no plan yet: five steps counted
        { -2, 3, "Rapport", "Rapport", "0/3", 3, 1 },
    };
    for (const auto& c : cases) {
        // The number of steps is all that counts here, so the plan is filled with placeholder
        // texts.
        LinkedinLeadModel lead;
        lead.messagePhase = c.phase;
        for (int i = 0; i < c.steps; ++i)
            lead.leadPlan << QStringLiteral("step %1").arg(i);
        // One index goes into both `stageName` functions, so a difference between the two columns
        // comes from the names and not from the index.
        const int p = LeadPlanCard::phaseIndex(lead);
        EXPECT_EQ(LeadPlanCard::stageName(p), QString::fromUtf8(c.card)) << c.phase;
        EXPECT_EQ(LeadPlanDetailScreen::stageName(p), QString::fromUtf8(c.detail)) << c.phase;
        EXPECT_EQ(
            QStringLiteral("%1/%2").arg(LeadPlanCard::progressCount(lead)).arg(c.steps), QString::fromUtf8(c.progress))
            << c.phase;
        EXPECT_EQ(LeadPlanDetailScreen::stepTotal(lead), c.total) << c.phase;
        EXPECT_EQ(LeadPlanDetailScreen::currentStep(lead), c.current) << c.phase;
    }
    LinkedinLeadModel empty;
    // A lead without steps has a progress of 0 and not the result of a division by zero.
    EXPECT_EQ(LeadPlanCard::progressFraction(empty), 0.0);
    // Five stages have names, 0 to 4. Past them the detail falls back to a number counted from 1,
    // so index 5 is "Step 6".
    EXPECT_EQ(LeadPlanDetailScreen::stageName(5), QStringLiteral("Step 6"));
    // The dot stands between two parts that both have text. With an empty company the title is
    // alone, without a dangling separator, and a lead with neither gives an empty line.
    LinkedinLeadModel who;
    who.title = QStringLiteral("Head of Procurement");
    who.company = QStringLiteral("");
    EXPECT_EQ(LeadPlanCard::subtitle(who), QStringLiteral("Head of Procurement"));
    who.company = QStringLiteral("Harbor House");
    EXPECT_EQ(LeadPlanCard::subtitle(who), QStringLiteral("Head of Procurement \u00B7 Harbor House"));
    EXPECT_EQ(LeadPlanCard::subtitle(LinkedinLeadModel {}), QString());
}

TEST_F(BrainCompactTest, theBrainScreenSwitchesTabsAndListsTheIcps)
{
    BrainController* c = brain();
    core::Navigator::instance().to(QStringLiteral("/brain"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }));
    auto* screen = find<BrainScreen>(QStringLiteral("brainScreen"));
    EXPECT_TRUE(find(QStringLiteral("brainOnboardingCard")));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("brainOnboardingText"))->text().contains(QStringLiteral("Harbor")));
    EXPECT_TRUE(screen->saveButton()->isVisible());
    shoot(QStringLiteral("brain_compact_onboard"));

    // The ICP tab by a tap on its pill: the list reloads.
    auto* strip = window->findChild<AppTabBarCommonWidget*>();
    ASSERT_TRUE(strip);
    waitForAnswers();
    // The baseline is taken once the requests of the opening are answered. Otherwise a late one
    // among them could be counted as the reload checked below.
    const int lists = calls("/leads/user-icps/");
    // The pills scroll sideways: each tap brings the next one into view.
    for (int tab = 1; tab <= 3; ++tab) {
        // A pill past the edge is brought in by turning the wheel over the row.
        for (int turn = 0; turn < 6 && !strip->rect().contains(strip->buttonRect(tab)); ++turn)
            testing_support::wheel(strip->scrollArea()->viewport(), 2);
        // Read after the wheel has turned, since scrolling moves the pill. The loop goes from tab
        // 1 to tab 3, so the wheel needs one direction here, unlike in `openTab`.
        const QPoint at = strip->buttonRect(tab).center();
        QWidget* target = strip->childAt(at);
        ASSERT_TRUE(target) << tab;
        click(target, target->mapFrom(strip, at));
        ASSERT_TRUE(spinUntil([&] { return screen->tabs()->index() == tab; })) << tab;
        testing_support::waitUntilStill(strip);
    }
    // Exactly one more request: the stops at tabs 1 and 2 must not have loaded the list. Had they
    // done so, the count would already be past `lists + 1` and this wait would run out.
    ASSERT_TRUE(spinUntil([&] { return calls("/leads/user-icps/") == lists + 1; }));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }));
    EXPECT_TRUE(screen->saveButton()->isVisible());
    QStringList chips;
    for (auto* chip : find(QStringLiteral("icpCompactCard_1"))->findChildren<IcpStatChip*>())
        chips << chip->label();
    // Card 1 has a revenue, a headcount and the default mark, in this order. Card 2 has none of
    // them and shows no chips at all, rather than empty ones.
    EXPECT_EQ(chips, (QStringList { "$10M \u2013 $50M", "50 \u2013 200", "Default" }));
    EXPECT_TRUE(find(QStringLiteral("icpCompactCard_2"))->findChildren<IcpStatChip*>().isEmpty());
    shoot(QStringLiteral("brain_compact_icp"));

    // The empty star of another ICP makes it the default; the filled one sends nothing.
    waitForAnswers();
    const int patches = calls("/leads/user-icps/1/");
    click(find(QStringLiteral("icpCompactCard_1"))->findChild<QWidget*>(QStringLiteral("icpCompactStar")));
    flushEvents();
    EXPECT_EQ(calls("/leads/user-icps/1/"), patches);
    click(find(QStringLiteral("icpCompactCard_4"))->findChild<QWidget*>(QStringLiteral("icpCompactStar")));
    // Card 4 is the fourth row, index 3. The check for an empty list comes first because the
    // condition runs again and again, and the list may be empty for a moment while it reloads;
    // indexing it then would be out of range.
    ASSERT_TRUE(spinUntil([c] { return !c->userIcps.peek().isEmpty() && c->userIcps.peek()[3].isDefault; }));
    waitForAnswers();
}

// With the server out of reach the agents and the ICPs are not "No agent
// chosen" nor "No ICPs yet": each says why with Retry, and Retry loads them.
TEST_F(BrainCompactTest, anUnreachableServerIsToldWithRetryNeverNoAgentOrNoIcps)
{
    // Set before the controller is registered, so that its first loads already go to an address
    // where no server answers. Set later, those loads could succeed and there would be no failure
    // to show.
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    brain_bindings::registerBrainController();
    auto* c = core::find<BrainController>();
    core::Navigator::instance().to(QStringLiteral("/brain"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }));
    QWidget* failed = nullptr;
    // The condition stores what it finds, so the widget that ended the wait is the one used below.
    ASSERT_TRUE(spinUntil([&] { return (failed = find(QStringLiteral("brainCompactAgentsFailed"))) != nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("brainCompactAgent"))) << "the picker reads a failure as no agent chosen";
    auto* why = failed->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(why);
    EXPECT_FALSE(why->text().isEmpty());
    shoot(QStringLiteral("brain_compact_unreachable"));

    // Changing the tab needs no answer from the server, so `openTab` works here as well; the
    // failed load shows in place of the cards.
    auto* screen = openTab(3);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainIcpsFailed")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("brainIcpEmptyHint")));
    shoot(QStringLiteral("brain_compact_icps_unreachable"));

    // Changing the address is not what reloads anything in this test: each of the two lists has
    // its own Retry, and each is pressed once.
    testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
    click(find(QStringLiteral("brainIcpsFailed"))->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("brainIcpsFailed")));
    // `find` sees visible widgets only, so finding this one while tab 3 is open also shows that
    // the agent choice stands outside the tabs' own pages.
    click(find(QStringLiteral("brainCompactAgentsFailed"))->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([c] { return c->selectedAgent.peek().has_value(); }));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainCompactAgent")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("brainCompactAgentsFailed")));
    // Loading the agents again must not throw the user back to another tab.
    EXPECT_EQ(screen->tabs()->index(), 3);
    waitForAnswers();
}

// "Select Agent" is the kit's picker field, its arrow an icon, not a "▾"
// written after the name; a tap opens the agents' sheet.
TEST_F(BrainCompactTest, theAgentChoiceIsThePickerFieldOfTheKit)
{
    BrainController* c = brain();
    core::Navigator::instance().to(QStringLiteral("/brain"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }));
    // The field has a name to show once an agent is chosen, so the text is checked after that.
    ASSERT_TRUE(spinUntil([c] { return c->selectedAgent.peek().has_value(); }));
    waitForAnswers();
    auto* field = find<CustomPickerField>(QStringLiteral("brainCompactAgent"));
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->shownText().isEmpty());
    // Labels and buttons are both searched, since the arrow could be written in either. The
    // field's own `shownText` is checked separately below.
    for (QWidget* w : find(QStringLiteral("brainCompactAgentPicker"))->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            EXPECT_FALSE(l->text().contains(u'\u25BE')) << l->text().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            EXPECT_FALSE(b->text().contains(u'\u25BE')) << b->text().toStdString();
    }
    EXPECT_FALSE(field->shownText().contains(u'\u25BE'));
    shoot(QStringLiteral("brain_compact_agent_field"));
    // The sheet carries the same title as the caption of the field, so finding "Select Agent"
    // proves nothing. The number of visible ones has to rise, for example from 1 to 2.
    const auto titled = [this] {
        int n = 0;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == u"Select Agent")
                ++n;
        return n;
    };
    const int before = titled(); // the field's own caption
    click(field);
    ASSERT_TRUE(spinUntil([&] { return titled() > before; }));
}

TEST_F(BrainCompactTest, theIcpScreenEditsCancelsAndSavesTheUserIcp)
{
    BrainController* c = brain();
    core::Navigator::instance().to(QStringLiteral("/brain"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }));
    auto* screen = find<BrainScreen>(QStringLiteral("brainScreen"));
    screen->tabs()->animateTo(3);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }));
    waitForAnswers();
    flushEvents();
    // Looked for a second time because the answers that came in may have rebuilt the list since
    // the first look.
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }));
    auto* card = find(QStringLiteral("icpCompactCard_1"));
    click(card, QPoint(20, card->height() - 8));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpDetailScreen")) != nullptr; }));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("icpCompactMember")).size(), 2);
    shoot(QStringLiteral("brain_compact_icp_detail"));

    click(find(QStringLiteral("icpCompactEdit")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactSave")) != nullptr; }));
    // The editor's own controller, under its route's tag.
    const auto editors = core::ServiceLocator::instance().findAll<IcpDetailController>();
    // The size is checked before `first()`, which must not be called on an empty list. More than
    // one would mean that an editor was left over, and the checks below might then read the wrong
    // one.
    ASSERT_EQ(editors.size(), 1);
    auto* detail = editors.first();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->revenueMinCtrl->text(), QStringLiteral("10"));
    // Cancel brings back the record.
    typeInto(editorOf(QStringLiteral("icpName")), QStringLiteral(" typed"));
    click(find(QStringLiteral("icpCompactAddMember")));
    flushEvents();
    // Two stored members and the new one, which so far exists in the editor alone.
    EXPECT_EQ(shown<QWidget>(QStringLiteral("icpCompactEditMember")).size(), 3);
    click(find(QStringLiteral("icpCompactCancel")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactEdit")) != nullptr; }));
    // Both kinds of edit have to go, the typed text and the added member. The controller is asked
    // and not the view, so a leftover that is merely hidden would be found too.
    EXPECT_EQ(detail->nameCtrl->text(), QStringLiteral("Boutique hotel groups"));
    EXPECT_EQ(detail->members.peek().size(), 2);

    // Edit again: a tag, a headcount that is no number, then Save.
    click(find(QStringLiteral("icpCompactEdit")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactSave")) != nullptr; }));
    auto* tagInput = find<AppTextField>(QStringLiteral("memberTagInput"));
    ASSERT_TRUE(tagInput);
    typeInto(tagInput->editor(), QStringLiteral("  budget  "));
    click(find(QStringLiteral("memberTagAdd")));
    flushEvents();
    // `find` returned the first visible tag input, so the tag belongs to member 0. The spaces
    // around it are gone.
    EXPECT_EQ(detail->members.peek()[0]->tags.peek().last(), QStringLiteral("budget"));
    // Typed and left without the add button: taken with the save.
    typeInto(find<AppTextField>(QStringLiteral("memberTagInput"))->editor(), QStringLiteral("ops, legal"));
    auto* headcount = editorOf(QStringLiteral("icpHeadcountMax"));
    click(headcount);
    // Selecting everything makes the typing replace the stored number. The cast holds as long as
    // this field's editor is a `QLineEdit`.
    static_cast<QLineEdit*>(headcount)->selectAll();
    testing_support::typeIntoFocus(QStringLiteral("lots"));
    flushEvents();
    shoot(QStringLiteral("brain_compact_icp_edit"));
    waitForAnswers();
    click(find(QStringLiteral("icpCompactSave")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactEdit")) != nullptr; }));
    // The method is given because other kinds of request may use the same path; the body wanted is
    // the one of the save.
    const json::Object sent = lastBody("/leads/user-icps/1/", "PATCH");
    ASSERT_TRUE(sent.contains("data"));
    EXPECT_EQ(sent.at("data").at("firmographic").at("employeesMin"), 50);
    // "lots" is not a number and is sent as 0, while the lower bound, which was not touched, keeps
    // its 50.
    EXPECT_EQ(sent.at("data").at("firmographic").at("employeesMax"), 0);
    const json::Array& roles = sent.at("data").at("personas").at(0).at("roles").as_array();
    // The three new tags are read from the end, so the test does not depend on how many the
    // persona had before. The size comes first because `size() - 3` on fewer entries would wrap
    // round to a huge index. The typed "ops, legal" has become two entries, split at the comma.
    ASSERT_GE(roles.size(), 3u);
    EXPECT_EQ(roles[roles.size() - 3], "budget");
    EXPECT_EQ(roles[roles.size() - 2], "ops");
    EXPECT_EQ(roles.back(), "legal");
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP updated successfully."));
    Q_UNUSED(c);
}

// A persona saved without a name is listed as "Untitled persona", never as a
// blank title line.
TEST_F(BrainCompactTest, aPersonaWithoutANameIsListedAsUntitled)
{
    ASSERT_TRUE(editFirstIcp());
    click(find(QStringLiteral("icpCompactAddMember")));
    flushEvents();
    click(find(QStringLiteral("icpCompactSave")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactEdit")) != nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    QStringList roles;
    for (QLabel* l : shown<QLabel>(QStringLiteral("icpCompactMemberRole")))
        roles << l->text();
    // Two stored personas and the unnamed one, which comes last. `value(2)` gives an empty string
    // if there are fewer, so a missing row is reported as a failed comparison and not as a crash.
    EXPECT_EQ(roles.size(), 3) << roles.join(u'|').toStdString();
    EXPECT_EQ(roles.value(2), QStringLiteral("Untitled persona")) << roles.join(u'|').toStdString();
    shoot(QStringLiteral("brain_compact_icp_untitled_persona"));
}

TEST_F(BrainCompactTest, aSavedIcpShowsWhatTheServerNowHolds)
{
    ASSERT_TRUE(editFirstIcp());
    click(editorOf(QStringLiteral("icpName")));
    // The click may put the caret in the middle of the name. End moves it behind the last letter,
    // so the result is the old name followed by " renamed".
    testing_support::pressKey(Qt::Key_End);
    testing_support::typeIntoFocus(QStringLiteral(" renamed"));
    flushEvents();
    click(find(QStringLiteral("icpCompactSave")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactEdit")) != nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(lastBody("/leads/user-icps/1/", "PATCH").at("name"), "Boutique hotel groups renamed");
    QStringList shownTexts;
    // A null name matches labels of every name, so these are all the visible texts.
    for (QLabel* l : shown<QLabel>(QString()))
        shownTexts << l->text();
    EXPECT_TRUE(shownTexts.contains(QStringLiteral("Boutique hotel groups renamed")))
        << shownTexts.join(u'|').toStdString();
    // The list compares whole entries. The new name, which begins with the old one, therefore does
    // not count as the old one still being shown.
    EXPECT_FALSE(shownTexts.contains(QStringLiteral("Boutique hotel groups")));
}

TEST_F(BrainCompactTest, theGalleryOpensEachEntryAtPhoneSize)
{
    brain();
    // Wider than the phone, to hold the gallery's list of entries and its 360 × 724 frame
    // together.
    window->resize(900, 760);
    auto* holder = new QWidget(window.get());
    QStackedWidget* galleryRoutes = nullptr;
    // The gallery calls back with its frame to get a stack for the pages. The lambda keeps that
    // stack in `galleryRoutes` through the reference, so that it can become the navigator's host
    // below.
    QWidget* gallery = brain_screens_gallery::kGallery.build(
        [&galleryRoutes](QWidget* frame) {
            galleryRoutes = new QStackedWidget(frame);
            return galleryRoutes;
        },
        holder);
    window->layout()->addWidget(holder);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gallery);
    routes->hide();
    ASSERT_TRUE(galleryRoutes);
    // From here on pages open inside the phone frame and not in the window's own stack, which was
    // hidden above.
    core::Navigator::instance().setHost(galleryRoutes);
    // The holder was added to the window after the overlay and would lie over it, so the overlay
    // is put on top again.
    overlay->raise();
    flushEvents();
    EXPECT_EQ(brain_screens_gallery::kGallery.rootView(gallery)->size(), QSize(360, 724));
    int n = 0;
    for (const auto& entry : brain_screens_gallery::kGallery.entries) {
        SCOPED_TRACE(entry.label.toStdString());
        click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry.label));
        ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == entry.route; }));
        ASSERT_TRUE(core::Navigator::instance().currentPage());
        waitForAnswers();
        flushEvents();
        testing_support::expectFitsThePhone(
            brain_screens_gallery::kGallery.rootView(gallery), QStringLiteral("brain_%1_360x724").arg(n++));
        // Going back before the next entry keeps pages from piling up, so each entry opens from
        // the same starting point.
        core::Navigator::instance().back();
        flushEvents();
    }
}

TEST_F(BrainCompactTest, aChatTurnShowsTheDotsWhileTheAnswerStreamsAndTheSaveClosesTheChat)
{
    brain();
    core::Navigator::instance().to(QStringLiteral("/brain"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainStartOnboarding")) != nullptr; }));
    click(find(QStringLiteral("brainStartOnboarding")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("onboardChatScreen")) != nullptr; }));
    auto* screen = find<OnboardChatScreen>(QStringLiteral("onboardChatScreen"));
    OnboardChatController* chat = screen->controller();
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("onboardChatKickoff")) != nullptr; }));
    EXPECT_EQ(lastBody("/onboarding/kickoff").at("company_domain"), "harborpine.example");
    EXPECT_FALSE(screen->saveButton()->isEnabled()); // nothing to save before the first message
    ASSERT_EQ(shown(QStringLiteral("onboardChatQuestion")).size(), 3);
    click(shown(QStringLiteral("onboardChatQuestion"))[1]);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("onboardChatPicked")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("onboardChatQuestionPicked")).size(), 1);
    // Tapping the picked tile clears it; tapping it again picks it.
    click(find(QStringLiteral("onboardChatQuestionPicked")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("onboardChatPicked")) == nullptr; }));
    // A picked tile has another object name than an unpicked one. After the first tap the plain
    // name no longer matched it; once cleared it is among the three again, and index 1 is looked
    // up afresh.
    click(shown(QStringLiteral("onboardChatQuestion"))[1]);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("onboardChatPicked")) != nullptr; }));
    // Kept now because sending clears the choice, and the text is needed later to compare with the
    // user's bubble.
    const QString question = *chat->selectedQuestion.peek();
    shoot(QStringLiteral("brain_compact_chat_kickoff"));

    // Send with an empty field: the picked question goes; the dots show until the first piece.
    waitForAnswers();
    // Holds the answer back, so that there is time to see the dots and the disabled send button.
    // Without it the stream could be over before the first check.
    server().delayNext("/onboarding/chat", 700);
    click(screen->sendButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("onboardChatTyping")) != nullptr; }));
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    EXPECT_TRUE(screen->saveButton()->isEnabled()); // a message exists; the stream does not disable the save
    EXPECT_EQ(
        find(QStringLiteral("chatUserRow"))->findChild<QLabel*>(QStringLiteral("chatBubbleText"))->text(), question);
    EXPECT_FALSE(find(QStringLiteral("onboardChatPicked")));
    // Not `shoot`, which would wait for the answer and so picture the chat without its dots.
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_compact_chat_typing"));
    ASSERT_TRUE(spinUntil([chat] { return !chat->isStreaming.peek(); }));
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("onboardChatTyping")));
    EXPECT_FALSE(find(QStringLiteral("onboardChatStreaming")));
    ASSERT_EQ(shown(QStringLiteral("chatAssistantRow")).size(), 1);
    EXPECT_TRUE(shown(QStringLiteral("chatAssistantRow"))[0]
                    ->findChild<QLabel*>(QStringLiteral("chatBubbleText"))
                    ->text()
                    .startsWith(QStringLiteral("Your best customers are")));
    EXPECT_EQ(shown(QStringLiteral("chatDateChip")).size(), 1);
    // The question and the answer each show a time, but share one day and so one date chip.
    EXPECT_EQ(shown(QStringLiteral("chatBubbleTime")).size(), 2);

    // A typed follow-up: Enter breaks the line, only the button sends; blanks send nothing.
    QWidget* field = screen->input();
    const int chats = calls("/onboarding/chat");
    typeAtEnd(field, QStringLiteral("   "));
    click(screen->sendButton());
    flushEvents();
    EXPECT_EQ(calls("/onboarding/chat"), chats);
    // The three blanks of the unsent attempt are still in the field, so the text goes after them.
    // The message checked below begins with "Which", which shows that the ends are trimmed while
    // the line break inside stays.
    typeAtEnd(field, QStringLiteral("Which hotels"));
    testing_support::pressKey(Qt::Key_Return);
    testing_support::typeIntoFocus(QStringLiteral("buy first?"));
    flushEvents();
    EXPECT_EQ(calls("/onboarding/chat"), chats);
    click(screen->sendButton());
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("chatAssistantRow")).size() == 2; }));
    // Message 0 is the picked question, 1 its answer and 2 this follow-up.
    EXPECT_EQ(chat->messages.peek()[2].text, QStringLiteral("Which hotels\nbuy first?"));
    EXPECT_TRUE(chat->inputController.text().isEmpty());
    EXPECT_EQ(shown(QStringLiteral("chatDateChip")).size(), 1);
    shoot(QStringLiteral("brain_compact_chat_conversation"));

    // Saving to the knowledge base asks first (the agent has sections to
    // lose), then closes the chat and hands the sections to the brain.
    click(screen->saveButton());
    // Looked up right after the click without a wait, so the question has to open within the click
    // itself.
    auto* replace = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(replace);
    // The position is measured below, and during an opening animation it would not be the final
    // one.
    testing_support::waitUntilStill(window.get());
    // The question fits the phone's width.
    EXPECT_TRUE(window->rect().contains(QRect(replace->mapTo(window.get(), QPoint()), replace->size())));
    EXPECT_TRUE(replace->confirmButton()->isVisibleTo(window.get()));
    shoot(QStringLiteral("brain_compact_chat_replace_question"));
    click(replace->confirmButton());
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/brain"; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Knowledge base updated successfully."));
    // The page's controller has to go with its page. The flush lets deletions that were put off
    // until the event loop take place before that is checked.
    flushEvents();
    EXPECT_FALSE(core::isRegistered<OnboardChatController>());
}

TEST_F(BrainCompactTest, aChatWithoutADomainOpensEmptyAndAsksNothing)
{
    brain();
    // The chat is opened directly, with its arguments, so that the domain can be left empty. The
    // count before it shows that the kickoff, which needs a domain, is not asked for.
    const int kickoffs = calls("/onboarding/kickoff");
    core::Navigator::instance().to(QStringLiteral("/onboard-chat"),
        QVariantMap { { QStringLiteral("agentId"), 1 }, { QStringLiteral("agentName"), QStringLiteral("Priya") },
            { QStringLiteral("companyName"), QStringLiteral("Harbor <b>&</b> Pine") },
            { QStringLiteral("companyDomain"), QString() } });
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("onboardChatEmpty")) != nullptr; }));
    EXPECT_EQ(calls("/onboarding/kickoff"), kickoffs);
    // The company name is text, not markup.
    EXPECT_TRUE(find<QLabel>(QStringLiteral("onboardChatEmptyText"))->text().contains(QStringLiteral("&lt;b&gt;")));
    shoot(QStringLiteral("brain_compact_chat_empty"));
}

TEST_F(BrainCompactTest, identityAndKnowledgeEditsReachTheServerWithTheSave)
{
    BrainController* c = brain();
    BrainScreen* screen = openTab(1);
    ASSERT_TRUE(find(QStringLiteral("brainAgentIdentityCard")));
    typeAtEnd(find(QStringLiteral("brainIdentityCompany")), QStringLiteral(" Ltd"));
    typeAtEnd(find(QStringLiteral("brainIdentityRules")), QStringLiteral(" Never send links."));
    shoot(QStringLiteral("brain_compact_identity"));

    // The screen stays the same, so the identity edits of tab 1 are kept unsaved while the
    // knowledge tab is worked on.
    openTab(2);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainSection_overview")) != nullptr; }));
    // The sections in their stored order, a missing key skipped; an untitled one shows its key, an empty body "—".
    QStringList headings;
    for (auto* h : shown<QLabel>(QStringLiteral("brainSectionHeading")))
        headings << h->text();
    EXPECT_EQ(headings, (QStringList { "Company Overview", "Customers", "pricing", "Competitors" }));
    EXPECT_EQ(find(QStringLiteral("brainSection_competitors"))
                  ->findChild<QLabel*>(QStringLiteral("brainSectionBody"))
                  ->text(),
        QStringLiteral("\u2014"));
    // Editing a second section drops the first one's edits.
    click(reveal(
        find(QStringLiteral("brainSection_customers"))->findChild<QWidget*>(QStringLiteral("brainSectionEdit"))));
    flushEvents();
    // This text is meant to be lost: opening the other section's editor drops it, and the heading
    // "Customers" is checked below to be unchanged.
    typeAtEnd(find(QStringLiteral("brainSectionTitleField")), QStringLiteral(" lost"));
    click(
        reveal(find(QStringLiteral("brainSection_overview"))->findChild<QWidget*>(QStringLiteral("brainSectionEdit"))));
    flushEvents();
    // One section is open for editing at a time, so the bare name finds the title field of the
    // overview now, where it found that of the customers before.
    typeAtEnd(find(QStringLiteral("brainSectionTitleField")), QStringLiteral(" and Mission"));
    shoot(QStringLiteral("brain_compact_knowledge_edit"));
    click(reveal(find(QStringLiteral("brainSectionSave"))));
    flushEvents();
    ASSERT_TRUE(find(QStringLiteral("brainSection_overview")));
    EXPECT_EQ(find(QStringLiteral("brainSection_overview"))
                  ->findChild<QLabel*>(QStringLiteral("brainSectionHeading"))
                  ->text(),
        QStringLiteral("Company Overview and Mission"));
    EXPECT_EQ(find(QStringLiteral("brainSection_customers"))
                  ->findChild<QLabel*>(QStringLiteral("brainSectionHeading"))
                  ->text(),
        QStringLiteral("Customers"));
    shoot(QStringLiteral("brain_compact_knowledge"));

    waitForAnswers();
    // The section's own save changed the heading on the page; the one on the screen sends the
    // agent. The body checked below is a single PATCH with the edits of both tabs, so neither tab
    // may overwrite what the other one left.
    click(screen->saveButton());
    ASSERT_TRUE(spinUntil([c] { return !c->isSaving.peek(); }));
    waitForAnswers();
    const json::Object sent = lastBody("/ai-sdr/agents/1/", "PATCH");
    EXPECT_EQ(sent.at("company_name"), "Harbor & Pine Trading Co. Ltd");
    // Compared by its end, since the stored text in front of it belongs to the test data and is
    // not of interest here.
    EXPECT_TRUE(QString::fromUtf8(sent.at("value_proposition").as_string().c_str()).endsWith(" Never send links."));
    EXPECT_EQ(sent.at("knowledge_base").at("sections").at("overview").at("title"), "Company Overview and Mission");
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Agent configuration updated successfully."));
}

TEST_F(BrainCompactTest, theIcpTabsTargetingRulesTakeKeywordsByEnterAndSuggestion)
{
    BrainController* c = brain();
    openTab(3);
    auto* rules = find(QStringLiteral("brainTargetingRulesCard"));
    ASSERT_TRUE(rules);
    // The agent may already have keywords, so the checks count from here and not from zero.
    const qsizetype before = c->stopKeywords.peek().size();
    auto* input = rules->findChild<AppTextField*>();
    ASSERT_TRUE(input);
    typeAtEnd(input->editor(), QStringLiteral("  not this quarter  "));
    testing_support::pressKey(Qt::Key_Return);
    flushEvents();
    // Fatal, because `last()` on an empty list in the next line would be an error. The keyword
    // arrives without the blanks typed around it.
    ASSERT_EQ(c->stopKeywords.peek().size(), before + 1);
    EXPECT_EQ(c->stopKeywords.peek().last(), QStringLiteral("not this quarter"));
    // The same keyword again, and blanks, change nothing.
    typeAtEnd(input->editor(), QStringLiteral("not this quarter"));
    testing_support::pressKey(Qt::Key_Return);
    typeAtEnd(input->editor(), QStringLiteral("   "));
    testing_support::pressKey(Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(c->stopKeywords.peek().size(), before + 1);
    waitForAnswers();
    // The delay keeps the request open long enough to see that the busy sign takes the place of
    // the button. Both widgets are there all the time, and just their visibility changes.
    server().delayNext("/api/sdr/agents/generate-text", 500);
    click(reveal(rules->findChild<QWidget*>(QStringLiteral("brainSuggestKeywords"))));
    ASSERT_TRUE(spinUntil(
        [rules] { return rules->findChild<QWidget*>(QStringLiteral("brainSuggestingKeywords"))->isVisible(); }));
    EXPECT_FALSE(rules->findChild<QWidget*>(QStringLiteral("brainSuggestKeywords"))->isVisible());
    ASSERT_TRUE(spinUntil([c] { return !c->isGeneratingKeywords.peek(); }));
    // More than before, with no exact number, as the test does not depend on how many suggestions
    // the service sends.
    EXPECT_GT(c->stopKeywords.peek().size(), before + 1);
    shoot(QStringLiteral("brain_compact_targeting_rules"));
}

TEST_F(BrainCompactTest, conversationStagesSwitchModePreviewAndSaveTheTemplate)
{
    BrainController* c = brain();
    BrainScreen* screen = openTab(4);
    // The stage texts have to be loaded before anything is typed; an answer that came later could
    // replace the edit.
    ASSERT_TRUE(spinUntil([c] { return !c->isLoadingStagePrompts.peek(); }));
    flushEvents();
    // The agent sends a fixed opening: the template's field, then the AI prompt's after a tap.
    ASSERT_EQ(c->openingModeIndex.peek(), 1);
    ASSERT_TRUE(find(QStringLiteral("opening_template")));
    // The loop keeps the last visible switch it meets, so it relies on this tab showing one. A
    // second one on the page would need a closer search.
    TabSwitcher* modes = nullptr;
    for (auto* s : window->findChildren<TabSwitcher*>())
        if (s->isVisibleTo(window.get()))
            modes = s;
    ASSERT_TRUE(modes);
    // Segment 0 is the AI prompt and segment 1 the fixed template, the same numbers as
    // `openingModeIndex`. The rectangle is in the switch's own coordinates, which is what `click`
    // takes.
    click(reveal(modes), modes->segmentRect(0).center());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("opening_ai")) != nullptr; }));
    EXPECT_EQ(c->openingModeIndex.peek(), 0);
    EXPECT_FALSE(find(QStringLiteral("opening_template")));
    click(modes, modes->segmentRect(1).center());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("opening_template")) != nullptr; }));
    typeAtEnd(find(QStringLiteral("opening_template")), QStringLiteral(" {{mystery}}"));

    // The template's preview is local: the unknown variable is a grey chip.
    const int previews = calls("/api/sdr/stage-prompts/preview");
    auto* opening = find(QStringLiteral("brainStage_OPENING"));
    click(reveal(opening->findChild<QWidget*>(QStringLiteral("brainStagePreview"))));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainPreviewSheet")) != nullptr; }));
    testing_support::waitUntilStill(find(QStringLiteral("brainPreviewSheet")));
    // The text is compared with its braces: a variable that is not known is shown as it was typed.
    QStringList unknown;
    for (auto* chip : shown(QStringLiteral("brainVariableOther")))
        unknown << chip->findChild<QLabel*>()->text();
    EXPECT_TRUE(unknown.contains(QStringLiteral("{{mystery}}"))) << unknown.join(u' ').toStdString();
    EXPECT_FALSE(shown(QStringLiteral("brainVariableKnown")).isEmpty());
    // The count has not moved, so this preview was made without asking the service. The pitch's
    // preview below raises it by one.
    EXPECT_EQ(calls("/api/sdr/stage-prompts/preview"), previews);
    shoot(QStringLiteral("brain_compact_template_preview"));
    testing_support::pressKey(Qt::Key_Escape);
    // Both previews use the same sheet name. Without this wait the second search could find the
    // first sheet while it is still closing.
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainPreviewSheet")) == nullptr; }));

    // The pitch: edited, and its preview asked of the AI service.
    auto* pitch = find(QStringLiteral("brainStage_PITCH"));
    typeAtEnd(pitch->findChild<QWidget*>(QStringLiteral("brainStageField")),
        QStringLiteral(" Mention the six-week delivery."));
    EXPECT_TRUE(c->pitchPromptController.text().endsWith(QStringLiteral(" Mention the six-week delivery.")));
    click(reveal(pitch->findChild<QWidget*>(QStringLiteral("brainStagePreview"))));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainPreviewText")) != nullptr; }));
    EXPECT_EQ(calls("/api/sdr/stage-prompts/preview"), previews + 1);
    EXPECT_EQ(lastBody("/api/sdr/stage-prompts/preview").at("stage"), "PITCH");
    shoot(QStringLiteral("brain_compact_stage_preview"));
    testing_support::pressKey(Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainPreviewSheet")) == nullptr; }));
    shoot(QStringLiteral("brain_compact_conversation"));

    waitForAnswers();
    click(screen->saveButton());
    ASSERT_TRUE(spinUntil([c] { return !c->isSaving.peek(); }));
    waitForAnswers();
    const json::Object sent = lastBody("/ai-sdr/agents/1/", "PATCH");
    // The unknown variable is sent as typed; the preview marks it but does not take it out.
    EXPECT_TRUE(QString::fromUtf8(sent.at("opening_template_text").as_string().c_str())
                    .endsWith(QStringLiteral(" {{mystery}}")));
    EXPECT_EQ(sent.at("opening_mode"), "template");
}

TEST_F(BrainCompactTest, aLeadPlanOpensItsDetailAndIsRegeneratedThere)
{
    BrainController* c = brain();
    openTab(5);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("leadPlanCard_1302")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("brainLeadPlanCount"))->text(),
        QStringLiteral("%1 Leads").arg(c->leadPlans.state.rows.peek().size()));
    auto* card = find(QStringLiteral("leadPlanCard_1302"));
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("leadPlanStage"))
                  ->findChild<QLabel*>(QStringLiteral("pillText"))
                  ->text(),
        QStringLiteral("Pitch"));
    // The third step of five. The card counts phase plus one, so this lead's phase is 2.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("leadPlanProgress"))->text(), QStringLiteral("3/5"));
    shoot(QStringLiteral("brain_compact_lead_plans"));

    click(reveal(card->findChild<QWidget*>(QStringLiteral("leadPlanView"))));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("leadPlanDetailScreen")) != nullptr; }));
    ASSERT_TRUE(c->selectedLeadPlan.peek());
    EXPECT_EQ(c->selectedLeadPlan.peek()->id, 1302);
    EXPECT_EQ(find<QLabel>(QStringLiteral("leadPlanCurrentStage"))->text(), QStringLiteral("Pitch"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("leadPlanJourneyCount"))->text(), QStringLiteral("3/5 step"));
    // The third step is current, so two are done, one is current and the other two have neither
    // name.
    EXPECT_EQ(shown(QStringLiteral("journeyDone")).size(), 2);
    EXPECT_EQ(shown(QStringLiteral("journeyCurrent")).size(), 1);
    // The current step has an object name of its own, so the two counts add up to the five steps
    // of the plan.
    EXPECT_EQ(shown(QStringLiteral("roadmapStep")).size() + shown(QStringLiteral("roadmapStepCurrent")).size(), 5);
    shoot(QStringLiteral("brain_compact_lead_plan_detail"));

    // Regenerate: one request for two quick taps; the new plan shows in place.
    waitForAnswers();
    waits.clear();
    // The first request has to be still open when the second tap comes. The wait for
    // `isRegeneratingPlan` below makes sure that it is.
    server().delayNext("/api/sdr/leads/1302/regenerate-plan", 300);
    auto* regen = find(QStringLiteral("leadPlanRegenerate"));
    click(reveal(regen));
    ASSERT_TRUE(spinUntil([c] { return c->isRegeneratingPlan.peek(); }));
    flushEvents();
    // Looked up again and not taken from `regen`, because the busy state may have rebuilt the
    // button.
    click(reveal(find(QStringLiteral("leadPlanRegenerate"))));
    ASSERT_TRUE(spinUntil([c] { return !c->isRegeneratingPlan.peek(); }));
    waitForAnswers();
    flushEvents();
    EXPECT_EQ(calls("/api/sdr/leads/1302/regenerate-plan"), 1);
    // Index 1 is the second step. `value` gives an empty text if the plan is shorter, so the check
    // fails without reading out of range.
    EXPECT_TRUE(c->selectedLeadPlan.peek()->leadPlan.value(1).startsWith(QStringLiteral("Ask which supplier")));
    // The controller holding the new plan does not prove that the page shows it, so the labels of
    // the roadmap are searched as well.
    bool shownNew = false;
    for (auto* l : find(QStringLiteral("leadPlanRoadmap"))->findChildren<QLabel*>())
        shownNew = shownNew || l->text().contains(QStringLiteral("Ask which supplier"));
    EXPECT_TRUE(shownNew);
    shoot(QStringLiteral("brain_compact_lead_plan_regenerated"));

    // Back on the tab the list holds the new plan.
    core::Navigator::instance().back();
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainLeadPlanScreen")) != nullptr; }));
    // The open lead and the rows of the list are held separately, so the row has to be updated
    // too, or the list would still carry the old plan.
    for (const auto& lead : c->leadPlans.state.rows.peek())
        if (lead.id == 1302)
            EXPECT_TRUE(lead.leadPlan.value(1).startsWith(QStringLiteral("Ask which supplier")));
}

// A refused load of the lead plans says why with its Retry, never "No lead
// plans found"; the Retry brings the plans.
TEST_F(BrainCompactTest, aRefusedLeadPlansLoadSaysWhyAndItsRetryShowsThePlans)
{
    brain();
    openTab(5);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("leadPlanCard_1302")) != nullptr; }));
    waitForAnswers();
    // Set after the first load has been answered, so the failure meets the refresh and no earlier
    // request. It applies to one call, and the Retry below gets a normal answer.
    server().failNext("/ai-sdr/leads/", 500);
    click(reveal(find(QStringLiteral("brainLeadPlanRefresh"))));
    QWidget* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = find(QStringLiteral("compactListRetry"))) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("brainNoLeadPlans")));
    shoot(QStringLiteral("brain_compact_lead_plans_failed"));
    click(reveal(retry));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("compactListRetry")) == nullptr; }));
    // With the error gone the card has to be back, so an empty page does not pass as a success.
    EXPECT_TRUE(find(QStringLiteral("leadPlanCard_1302")));
}

} // namespace brain_compact_test
