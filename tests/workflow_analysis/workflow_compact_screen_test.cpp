// The compact analysis screen on its route at 360 × 724, driven by clicks
// and keys against the stand-in: the five tabs, the lead search, the path
// sheet with its step tooltip, the heatmap's tooltip, the actions tab's
// sections, and the delete that asks first.

#include "workflow_fixture.h"
#include "pages/dev/fit_check.h"

#include "../support/screen_support.h"
#include "utils/plain_text.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "pages/dev/table_kit_gallery.h"
#include "pages/workflow_analysis/compact/workflow_analysis_dashboard.h"
#include "pages/workflow_analysis/compact/workflow_triggers_tab.h"
#include "pages/workflow_analysis/widgets/common_all_node_state.h"
#include "pages/workflow_analysis/widgets/common_workflow_details_lead_card.h"
#include "pages/workflow_analysis/widgets/wf_expandable_section.h"
#include "pages/workflow_analysis/widgets/wf_step_tooltip_overlay.h"
#include "pages/workflow_analysis/widgets/wf_step_track.h"
#include "pages/workflow_analysis/widgets/workflow_activity_heatmap.h"
#include "pages/workflow_analysis/widgets/workflow_path_bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

// Each test opens the analysis route over the placeholder page, so going back has somewhere to
// land. The helpers wait for loading and movement to end before they return, because clicks are
// aimed at positions on the screen.
class WorkflowCompactTest : public testing_support::PhoneWindowTest<WorkflowTest> {
protected:
    // A page to go back to (a placeholder: it loads nothing).
    QString routeUnder() const override { return QStringLiteral("/academy"); }

    // Returns null, with a failure recorded, if the route did not lead to the dashboard. The
    // failure does not stop the test, which is why callers assert the result before using it.
    WorkflowAnalysisDashboard* open(const QString& id)
    {
        core::Navigator::instance().to(
            QStringLiteral("/workflow-analysis-details"), QVariantMap { { QStringLiteral("workflowId"), id } });
        auto* screen = qobject_cast<WorkflowAnalysisDashboard*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(screen);
        auto* c = controller();
        // The workflow and its lead runs load separately, so both flags must have dropped before
        // the screen is complete.
        EXPECT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->isLeadRunsLoading.peek(); }));
        testing_support::waitForAnswers();
        flushEvents();
        testing_support::waitUntilStill(window.get());
        return screen;
    }
    // Tabs count from 0: 1 is the lead list, 2 the triggers, 3 the conditions and 4 the actions. A
    // failed assertion in here leaves only this helper; the calling test runs on.
    void selectTab(WorkflowAnalysisDashboard* screen, int index)
    {
        auto* strip = screen->tabBar();
        // The bar scrolls sideways: bring the tab into view as a swipe would.
        const QRect r = strip->buttonRect(index);
        // ensureVisible() wants coordinates of the scrolled content, hence the mapping from the
        // strip. The margin of half the width plus 4 brings in the whole button, not just its
        // centre: for a button 80 px wide it is 44 px on either side.
        strip->scrollArea()->ensureVisible(
            strip->scrollArea()->widget()->mapFrom(strip, r.center()).x(), r.height() / 2, r.width() / 2 + 4, 0);
        flushEvents();
        // Scrolling has moved the button, so its rectangle is asked for again. The click goes to
        // whatever widget lies at that point, as a finger's would.
        const QPoint at = strip->buttonRect(index).center();
        QWidget* target = strip->childAt(at);
        ASSERT_NE(target, nullptr);
        click(target, target->mapFrom(strip, at));
        ASSERT_TRUE(spinUntil([screen, index] { return screen->tabs()->index() == index; }));
        flushEvents();
        testing_support::waitUntilStill(window.get());
    }
    // Returns the first match that is not hidden within the window, or null. Widgets that exist
    // but are hidden are passed over, so a null result also serves to prove that something is not
    // on show. Without a name, the type alone decides.
    template <class T = QWidget> T* shown(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    // Also checks that nothing is cut off at the window's sides. The check does not stop the test,
    // so the picture is saved even when it fails.
    void shoot(const QString& name)
    {
        EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList()) << name.toStdString();
        saveScreenshot(window.get(), name);
    }
};

TEST_F(WorkflowCompactTest, theDashboardShowsTheWorkflowAndItsHeatmapTooltip)
{
    auto* screen = open(QStringLiteral("101"));
    ASSERT_TRUE(screen);
    auto* chip = shown(QStringLiteral("dashboardStatusChip"));
    ASSERT_TRUE(chip);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("dashboardFirstNode"))->text(), QStringLiteral("New lead created"));
    shoot(QStringLiteral("workflow_compact_dashboard"));
    // The whole column fits the phone's view beside its scroll bar.
    EXPECT_EQ(fit_check::widerThanTheirView(window.get()), QStringList());
    EXPECT_EQ(testing_support::textsCutShort(window.get()), QStringList());
    auto* heat = shown<WorkflowActivityHeatmap>();
    ASSERT_TRUE(heat);
    // Scrolled down to the heatmap as a user would.
    auto* scroll = shown<QScrollArea>(QStringLiteral("dashboardScroll"));
    ASSERT_TRUE(scroll);
    // Turns the wheel one step at a time until the heatmap's bottom edge is inside the viewport.
    // The limit of 30 ends the loop if the page cannot scroll that far.
    for (int i = 0;
         i < 30 && heat->mapTo(scroll->viewport(), QPoint(0, heat->height())).y() > scroll->viewport()->height(); ++i)
        testing_support::wheel(scroll->viewport(), 1);
    flushEvents();
    // Cells are numbered by hour from 0. Hours 9 and 14 both have 324 runs, and the label names
    // the earlier one as the peak.
    EXPECT_EQ(heat->peakLabel()->text(), QStringLiteral("9:00 AM \u2022 324 Runs"));
    EXPECT_EQ(heat->levelOf(9), 4);
    EXPECT_EQ(heat->levelOf(3), 0);
    click(heat->cell(14));
    ASSERT_TRUE(heat->shownTooltip());
    EXPECT_EQ(heat->shownTooltip()->text(), QStringLiteral("2:00 PM \u2013 324 Runs"));
    // An hour without runs can still be selected and says "0 Runs". The click also moves the
    // tooltip on from the 2:00 PM cell.
    click(heat->cell(2));
    EXPECT_EQ(heat->selectedHour(), 2);
    EXPECT_EQ(heat->shownTooltip()->text(), QStringLiteral("2:00 AM \u2013 0 Runs"));
    saveScreenshot(window.get(), QStringLiteral("workflow_compact_heatmap_tooltip"));

    // Pause turns the button into Resume; the chip keeps the loaded status.
    auto* c = controller();
    click(shown(QStringLiteral("dashboardPause")));
    ASSERT_TRUE(spinUntil([c] { return c->isPaused(); }));
    flushEvents();
    // The button keeps its object name when its label changes, so the same lookup finds it. The
    // cast is unchecked and relies on that name belonging to a PrimaryButton.
    EXPECT_EQ(static_cast<PrimaryButton*>(shown(QStringLiteral("dashboardPause")))->label(),
        QStringLiteral("Resume Workflow"));
}

// Analytics that could not be loaded are a failure with Retry, never "No
// analytics data available.".
TEST_F(WorkflowCompactTest, analyticsThatFailToLoadShowTheFailureWithRetry)
{
    testing_support::RawHttpPeer peer; // every connection dropped
    // The address is switched before the route opens, so the very first load already meets the
    // dropped connections.
    testing_support::useBaseUrl(peer.baseUrl());
    core::Navigator::instance().to(QStringLiteral("/workflow-analysis-details"),
        QVariantMap { { QStringLiteral("workflowId"), QStringLiteral("101") } });
    QPushButton* retry = nullptr;
    // The poll stores the button it finds, so retry is set once the wait succeeds.
    ASSERT_TRUE(spinUntil([&] { return (retry = shown<QPushButton>(QStringLiteral("compactListRetry"))) != nullptr; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    testing_support::waitUntilStill(window.get());
    // The empty state must stay hidden, since a failed load says nothing about whether there is
    // data.
    EXPECT_FALSE(shown(QStringLiteral("dashboardEmpty")));
    saveScreenshot(window.get(), QStringLiteral("workflow_dashboard_unreachable_360x724"));
    // Counted only after the first load has been answered, so a higher number afterwards comes
    // from the click on Retry and not from a request still under way.
    const int asked = peer.requestCount();
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
    // Lets the repeated request finish while the peer, a local of this test, still exists.
    ASSERT_TRUE(testing_support::waitForAnswers());
}

TEST_F(WorkflowCompactTest, deleteAsksFirstAndCancelKeepsTheWorkflow)
{
    auto* screen = open(QStringLiteral("103"));
    ASSERT_TRUE(screen);
    click(shown(QStringLiteral("dashboardDelete")));
    ASSERT_TRUE(spinUntil([&] { return shown<DtConfirmDialog>() != nullptr; }));
    saveScreenshot(window.get(), QStringLiteral("workflow_compact_delete_question"));
    EXPECT_EQ(shown<DtConfirmDialog>()->title(), QStringLiteral("Delete workflow"));
    click(shown<DtConfirmDialog>()->cancelButton());
    // Gives a request sent by mistake time to arrive; without the wait, the check for no DELETE
    // could pass too early.
    testing_support::waitForAnswers();
    EXPECT_EQ(server().lastRequest("/workflows/103/", "DELETE"), std::nullopt);

    // Confirmed: deleted, and the route goes back.
    click(shown(QStringLiteral("dashboardDelete")));
    ASSERT_TRUE(spinUntil([&] { return shown<DtConfirmDialog>() != nullptr; }));
    click(shown<DtConfirmDialog>()->confirmButton());
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Workflow deleted successfully")); }));
    // Leaving the dashboard is waited for separately, as the message may appear before the route
    // has changed.
    EXPECT_TRUE(
        spinUntil([] { return !qobject_cast<WorkflowAnalysisDashboard*>(core::Navigator::instance().currentPage()); }));
}

TEST_F(WorkflowCompactTest, theRunCardsEndALongNameOrAddressInAnEllipsis)
{
    auto* screen = open(QStringLiteral("101"));
    ASSERT_TRUE(screen);
    selectTab(screen, 1);
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(window->findChildren<CommonWorkflowDetailsLeadCard*>().isEmpty());
    testing_support::waitUntilStill(window.get());
    // Every run's name and address, whole or ending in "…", never cut off short.
    for (auto* card : window->findChildren<CommonWorkflowDetailsLeadCard*>())
        for (QLabel* l : card->findChildren<QLabel*>())
            if (l->objectName() == u"leadCardName" || l->objectName() == u"leadCardEmail") {
                // The tip holds the whole text, as plain text (markup shown as written).
                const QString tip = l->toolTip();
                EXPECT_FALSE(tip.isEmpty()) << l->text().toStdString();
                // If the label's text gives the same tip, the whole text is on show and no
                // ellipsis is needed. If they differ, the label holds a shortened text, which must
                // end in "…".
                if (plainToolTip(l->text()) != tip)
                    EXPECT_TRUE(l->text().endsWith(u'…')) << l->text().toStdString();
            }
    EXPECT_EQ(testing_support::textsCutShort(window.get()), QStringList());
    shoot(QStringLiteral("workflow_compact_lead_cards"));
}

TEST_F(WorkflowCompactTest, theLeadSearchAndThePathSheetWithItsStepTooltip)
{
    auto* screen = open(QStringLiteral("101"));
    ASSERT_TRUE(screen);
    selectTab(screen, 1);
    // The unfiltered count: each search below has to bring these 11 cards down to 1.
    EXPECT_EQ(window->findChildren<CommonWorkflowDetailsLeadCard*>().size(), 11);
    shoot(QStringLiteral("workflow_compact_lead"));
    auto* search = shown<QLineEdit>();
    ASSERT_TRUE(search);
    click(search);
    // Typed in capitals here and in small letters further down; both must leave one card, so the
    // search ignores case.
    QTest::keyClicks(search, QStringLiteral("ANNA"));
    flushEvents();
    ASSERT_TRUE(spinUntil([&] { return window->findChildren<CommonWorkflowDetailsLeadCard*>().size() == 1; }));
    // Only by e-mail: the run without a contact name has none but its workflow's.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("no.name@"));
    ASSERT_TRUE(spinUntil([&] { return window->findChildren<CommonWorkflowDetailsLeadCard*>().size() == 1; }));
    search->clear();
    QTest::keyClicks(search, QStringLiteral("anna"));
    ASSERT_TRUE(spinUntil([&] { return window->findChildren<CommonWorkflowDetailsLeadCard*>().size() == 1; }));
    flushEvents();

    // The search for "anna" has left a single card, so the first card is the matching run.
    click(window->findChildren<CommonWorkflowDetailsLeadCard*>().constFirst()->pathLink());
    ASSERT_TRUE(spinUntil([&] { return shown<WorkflowPathSheetContent>() != nullptr; }));
    testing_support::waitUntilStill(window.get());
    auto* sheet = shown<WorkflowPathSheetContent>();
    ASSERT_TRUE(sheet->track());
    // Each connector joins two neighbouring circles, so 7 steps have 6 connectors.
    EXPECT_EQ(sheet->track()->circles().size(), 7);
    EXPECT_EQ(sheet->track()->connectors().size(), 6);
    EXPECT_TRUE(sheet->viewLeadButton()->isEnabled());
    // Circles count from 0, so this is the second step, and selected() reports the same index.
    click(sheet->track()->circles()[1]);
    ASSERT_TRUE(sheet->track()->tooltip());
    EXPECT_EQ(sheet->track()->selected(), 1);
    saveScreenshot(window.get(), QStringLiteral("workflow_compact_path_tooltip"));
    // Another circle: the first closes on the press, the other opens on the release.
    click(sheet->track()->circles()[2]);
    EXPECT_EQ(sheet->track()->selected(), 2);
    ASSERT_TRUE(sheet->track()->tooltip());
    // A press elsewhere only closes it, and the press reaches what lies below.
    click(sheet->closeButton()->parentWidget(), QPoint(5, 5));
    flushEvents();
    EXPECT_FALSE(sheet->track()->tooltip());
    // With the tooltip gone no step is selected; the earlier index 2 must not linger.
    EXPECT_EQ(sheet->track()->selected(), std::nullopt);
    click(sheet->closeButton());
    ASSERT_TRUE(spinUntil([&] { return shown<WorkflowPathSheetContent>() == nullptr; }));
}

// The path sheet a run card's link opens fits the phone in the program's
// font: the person's address ends in "…", a step's name ends in "…" on its
// second line rather than losing its third.
TEST_F(WorkflowCompactTest, thePathSheetEndsALongAddressAndStepNameInAnEllipsis)
{
    // Made before the screen opens and kept to the end of the test, so that the texts are laid out
    // and measured in the program's font throughout.
    const testing_support::ProgramLook look;
    // Widths and line breaks depend on the font, so with a substitute the results below would mean
    // nothing.
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    auto* screen = open(QStringLiteral("101"));
    ASSERT_TRUE(screen);
    selectTab(screen, 1);
    const QList<CommonWorkflowDetailsLeadCard*> cards = window->findChildren<CommonWorkflowDetailsLeadCard*>();
    ASSERT_FALSE(cards.isEmpty());
    click(cards.constFirst()->pathLink());
    ASSERT_TRUE(spinUntil([&] { return shown<WorkflowPathSheetContent>() != nullptr; }));
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("workflow_compact_path_sheet_360x724"));
    // Both checks return the offending texts or widgets as a list, so comparing with an empty one
    // makes a failure name them.
    EXPECT_EQ(testing_support::textsCutShort(window.get()), QStringList());
    EXPECT_EQ(fit_check::cutAtTopOrBottom(window.get()), QStringList());
}

TEST_F(WorkflowCompactTest, triggersConditionsAndOneActionSectionOpenAtATime)
{
    auto* screen = open(QStringLiteral("101"));
    ASSERT_TRUE(screen);
    selectTab(screen, 2);
    EXPECT_TRUE(shown(QStringLiteral("wfTriggerStatCard")));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("wfTriggerDescription"))->text(),
        QStringLiteral("Starts When A New Contact Record Is Create."));
    shoot(QStringLiteral("workflow_compact_triggers"));
    selectTab(screen, 3);
    shoot(QStringLiteral("workflow_compact_conditions"));
    selectTab(screen, 4);
    auto* tab = shown<WorkflowActionsTab>();
    ASSERT_TRUE(tab);
    // Looks the section up anew at each use, so the test does not depend on the tab keeping the
    // same widget after a click. Returns null when no visible section has the title.
    const auto section = [&](const QString& title) -> WfExpandableSection* {
        for (auto* s : tab->findChildren<WfExpandableSection*>())
            if (s->title() == title && s->isVisibleTo(window.get()))
                return s;
        return nullptr;
    };
    ASSERT_TRUE(section(QStringLiteral("ACTION NODES")));
    EXPECT_FALSE(section(QStringLiteral("ACTION NODES"))->isExpanded());
    EXPECT_TRUE(section(QStringLiteral("ALL NODE STATS"))->isExpanded());
    // This section shows no arrow, yet a click on its header still folds it, as the next steps
    // check.
    EXPECT_FALSE(section(QStringLiteral("ALL NODE STATS"))->arrow());
    shoot(QStringLiteral("workflow_compact_actions"));
    // Fold "ALL NODE STATS", open "ACTION NODES", then "DELAY NODES".
    click(section(QStringLiteral("ALL NODE STATS"))->header());
    EXPECT_FALSE(section(QStringLiteral("ALL NODE STATS"))->isExpanded());
    click(section(QStringLiteral("ACTION NODES"))->header());
    // expandedIndex() is 0 with "ACTION NODES" open, 1 with "DELAY NODES" and -1 with neither.
    ASSERT_TRUE(spinUntil([&] { return tab->expandedIndex() == 0 && section(QStringLiteral("ACTION NODES")); }));
    flushEvents();
    EXPECT_TRUE(section(QStringLiteral("ACTION NODES"))->isExpanded());
    EXPECT_FALSE(section(QStringLiteral("ALL NODE STATS"))->isExpanded());
    // "ACTION NODES" is left open on purpose: opening this one must move the index from 0 to 1 and
    // fold the other without a click of its own.
    click(section(QStringLiteral("DELAY NODES"))->header());
    ASSERT_TRUE(spinUntil([&] { return tab->expandedIndex() == 1; }));
    flushEvents();
    EXPECT_FALSE(section(QStringLiteral("ACTION NODES"))->isExpanded());
    EXPECT_TRUE(section(QStringLiteral("DELAY NODES"))->isExpanded());
    shoot(QStringLiteral("workflow_compact_actions_delay_open"));
    // A click on the open section's header folds it and opens no other, so the index falls to -1.
    click(section(QStringLiteral("DELAY NODES"))->header());
    ASSERT_TRUE(spinUntil([&] { return tab->expandedIndex() == -1; }));
}

// A step with a long name, opened from the developer gallery as a developer
// does: its card ends the name in "…" on one line, the whole name in its
// tooltip, and the page keeps to the phone's 360 px.
TEST_F(WorkflowCompactTest, aLongStepNameIsElidedAndThePageKeepsItsColumn)
{
    const std::string longName = "New lead created through the enterprise pricing enquiry form on the "
                                 "partner-referral-landing-page-for-north-america";
    // Puts the long name into the analytics answer before anything asks for it. The lambda keeps
    // its own copy of the name because it runs later, when a request is answered.
    server().rewriteNext(
        "/workflows/101/analytics/",
        [longName](const std::string& body) {
            std::string out = body;
            const std::string from = "\"New lead created\"";
            // The quotes are part of the search, so only a value that is exactly this name is
            // replaced. The long name begins with the same words but goes on with a space where
            // the quote would be, so a replacement is never matched again and the loop ends.
            for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + longName.size()))
                out.replace(at, from.size(), "\"" + longName + "\"");
            return out;
        },
        10);
    // The variable selects the gallery and is needed only while it is created; it is removed right
    // after, so that later tests in the same process do not see it.
    qputenv("KESTRUM_GALLERY", "workflow-analysis");
    std::unique_ptr<QWidget> gallery(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(gallery);
    gallery->show();
    flushEvents();
    click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:Active workflow")));
    WorkflowAnalysisDashboard* screen = nullptr;
    // The gallery entry does the navigating here, so open() is not used and its waits are repeated
    // below.
    ASSERT_TRUE(spinUntil([&] {
        return (screen = qobject_cast<WorkflowAnalysisDashboard*>(core::Navigator::instance().currentPage()));
    }));
    auto* c = controller();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->isLeadRunsLoading.peek(); }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    selectTab(screen, 4);
    const QString full = QString::fromStdString(longName);
    ElidedLabel* title = nullptr;
    // The full name may be in the label's text or only in its tooltip, so either counts as a
    // match. A match that is not an ElidedLabel gives null from the cast, so the assertion below
    // covers a wrong type as well as a missing card.
    for (auto* card : window->findChildren<CommonAllNodeState*>())
        for (auto* l : card->findChildren<QLabel*>(QStringLiteral("nodeTitle")))
            if (l->text() == full || l->toolTip() == full)
                title = qobject_cast<ElidedLabel*>(l);
    ASSERT_TRUE(title) << "the long name's card shows it on one eliding line";
    ASSERT_TRUE(title->isVisibleTo(window.get()));
    EXPECT_TRUE(title->shownText().endsWith(u'…')) << title->shownText().toStdString();
    // Less than two line heights means a single line: with a font 20 px high, a wrapped name would
    // need at least 40 px.
    EXPECT_LT(title->height(), 2 * title->fontMetrics().height());
    EXPECT_EQ(title->toolTip(), plainToolTip(full));
    // A label that insisted on its full width could force the window wider than the phone, so the
    // width is checked after the long name is on show.
    EXPECT_EQ(window->width(), 360);
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("workflow_compact_long_step_name_360x724"));
    server().resetControls();
}
