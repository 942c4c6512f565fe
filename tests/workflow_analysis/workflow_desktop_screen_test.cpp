// The desktop analysis page driven by clicks and keys against the stand-in:
// every tab and sub-tab, the lead filter, a node chosen in the inspector,
// the e-mail logs' pages and sizes, the send-window form typed and saved.
// PNGs at 1280 × 800 and 1200 × 700.

#include "workflow_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/overlay/overlay_host.h"
#include "pages/workflow_analysis/desktop/workflow_analysis_skeletons.h"
#include "pages/workflow_analysis/widgets/common_workflow_run_trend_chart.h"
#include "pages/workflow_analysis/desktop/wf_dashboard_body.h"
#include "pages/workflow_analysis/desktop/wf_email_logs_tab.h"
#include "pages/workflow_analysis/desktop/wf_email_settings_tab.h"
#include "pages/workflow_analysis/desktop/wf_inspector_body.h"
#include "pages/workflow_analysis/desktop/wf_lead_body.h"
#include "pages/workflow_analysis/desktop/wf_lead_filter_bar.h"
#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"
#include "pages/workflow_analysis/desktop/wf_settings_field.h"
#include "pages/workflow_analysis/workflow_analysis_screen_desktop.h"
#include "utils/design_tokens.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QCheckBox>
#include <QRegularExpression>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

class WorkflowDesktopTest : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Must exist before a menu is opened: the tests look for the open menu among this host's
        // children.
        overlay = new OverlayHost(window.get());
        window->show();
    }
    void TearDown() override
    {
        // The window goes first and takes the page, the layout and the overlay with it. The events
        // are then flushed so that deferred deletions are done before the base fixture takes down
        // what those widgets were using.
        window.reset();
        flushEvents();
        WorkflowTest::TearDown();
    }
    // Returns once the load and the runs have both ended, so a test can read the page straight
    // away. Delays and failures for the first load have to be set on the server before this call.
    // A failed ASSERT here ends this helper, not the test that called it.
    void openPage(const QString& id)
    {
        page = new WorkflowAnalysisScreenDesktop(id, window.get());
        layout->addWidget(page);
        flushEvents();
        auto* c = controller();
        ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->isLeadRunsLoading.peek(); }));
        // The second flush lets the page rebuild itself from what the load has just set.
        flushEvents();
    }
    // Gives the first match that is not hidden inside the window, or null. The tests use null as
    // "not on screen", which is why widgets kept on a hidden tab are passed over. Without a name
    // any widget of the type will do.
    template <class T = QWidget> T* find(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    // A missing label reads as an empty text, so a comparison with real words fails cleanly
    // instead of following a null pointer.
    QString text(const QString& name) const
    {
        auto* l = find<QLabel>(name);
        return l ? l->text() : QString();
    }
    // The value of the tab is also the index of its pill in the strip, so the order of the two has
    // to stay the same.
    void openTab(WfTab tab)
    {
        click(page->tabStrip()->pill(int(tab)));
        ASSERT_TRUE(spinUntil([&] { return page->tab() == tab; }));
        flushEvents();
    }
    // Takes one picture at each size. The check for content cut at the sides is made at 1200, the
    // narrower of the two, and the window is put back to 1280 so the test goes on at the size it
    // started with.
    void shoot(const QString& name)
    {
        testing_support::waitUntilStill(window.get());
        saveScreenshot(window.get(), name + QStringLiteral("_1280"));
        window->resize(1200, 700);
        flushEvents();
        EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList()) << name.toStdString();
        saveScreenshot(window.get(), name + QStringLiteral("_1200"));
        window->resize(1280, 800);
        flushEvents();
    }
    // The old text is selected and deleted by a key of its own, because typing an empty text sends
    // no keys and would leave the field as it was. That is how a test clears a field.
    void type(QLineEdit* edit, const QString& text)
    {
        click(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        flushEvents();
    }

    // The window owns everything below it through Qt's parents. The three pointers are plain views
    // and must not be used after the window is gone; a test that deletes the page itself sets its
    // pointer back to null.
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    OverlayHost* overlay = nullptr;
    WorkflowAnalysisScreenDesktop* page = nullptr;
};

TEST_F(WorkflowDesktopTest, skeletonsWhileLoadingThenTheHeaderAndDashboard)
{
    // Both answers are held back so that the skeletons stay long enough to be seen. The page is
    // built by hand because openPage would wait until they are gone.
    server().delayNext("/workflows/101/analytics/", 1500);
    server().delayNext("/workflows/101/", 1500);
    page = new WorkflowAnalysisScreenDesktop(QStringLiteral("101"), window.get());
    layout->addWidget(page);
    flushEvents();
    EXPECT_EQ(page->objectName(), QStringLiteral("workflow-101"));
    EXPECT_TRUE(find<WorkflowAnalysisHeaderSkeleton>());
    EXPECT_TRUE(find<WorkflowAnalysisDashboardSkeleton>());
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_skeletons"));
    auto* c = controller();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek(); }));
    flushEvents();
    // The skeleton must be gone, not merely covered: find would still return one that is visible
    // behind the header.
    EXPECT_FALSE(find<WorkflowAnalysisHeaderSkeleton>());
    EXPECT_EQ(text(QStringLiteral("wfTitle")), QStringLiteral("New lead nurture"));
    EXPECT_EQ(text(QStringLiteral("wfSizeText")), QStringLiteral("12 nodes \u00b7 12 edges"));
    EXPECT_TRUE(find(QStringLiteral("wfFailingNodes")));
    shoot(QStringLiteral("workflow_desktop_dashboard"));

    // Pause through the header, then Activate.
    click(find(QStringLiteral("wfStatusButton")));
    ASSERT_TRUE(spinUntil([c] { return c->workflowStatus.peek() == QLatin1String("paused"); }));
    flushEvents();
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Workflow paused successfully"));
    click(find(QStringLiteral("wfStatusButton")));
    ASSERT_TRUE(spinUntil([c] { return c->workflowStatus.peek() == QLatin1String("active"); }));
}

// The analytics come before the definition: the dashboard they built stays
// when the definition ends the loading, and the header, showing the same,
// is not built again either.
TEST_F(WorkflowDesktopTest, theDashboardIsBuiltOnceForTheAnalyticsWhateverComesAfter)
{
    server().delayNext("/workflows/101/", 2500);
    page = new WorkflowAnalysisScreenDesktop(QStringLiteral("101"), window.get());
    layout->addWidget(page);
    auto* c = controller();
    ASSERT_TRUE(
        spinUntil([&] { return find(QStringLiteral("wfDashboardContent")) && find(QStringLiteral("wfTitle")); }));
    // Makes sure the widgets below are noted while the definition is still missing. If the load
    // had already ended, the comparison would prove nothing.
    ASSERT_TRUE(c->isLoading.peek()); // the definition is still on its way
    // A QPointer turns null when its widget is destroyed, so it can tell a dashboard that stayed
    // from a new one built in its place under the same name.
    QPointer<QWidget> dashboard = find(QStringLiteral("wfDashboardContent"));
    QPointer<QWidget> header = find(QStringLiteral("wfHeaderLoaded"));
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek(); }));
    flushEvents();
    EXPECT_TRUE(dashboard);
    // Being alive is not enough: the old dashboard must also be the one shown, not one kept hidden
    // behind a newer one.
    EXPECT_EQ(find(QStringLiteral("wfDashboardContent")), dashboard.data());
    EXPECT_EQ(text(QStringLiteral("wfTitle")), QStringLiteral("New lead nurture"));
    EXPECT_TRUE(header);
    EXPECT_EQ(find(QStringLiteral("wfHeaderLoaded")), header.data());
}

TEST_F(WorkflowDesktopTest, theLeadFilterCountsEveryRunAndShowsTheMatchingOnes)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::lead);
    auto* body = find<WfLeadBody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(text(QStringLiteral("wfLeadCount")), QStringLiteral("11 records"));
    struct Case {
        workflow_rules::LeadFilter filter;
        int rows;
    };
    // The four narrow filters show 3 + 2 + 2 + 2 = 9 rows at most, so at least two of the 11 runs
    // appear under "all" alone. It comes last to show that narrowing loses nothing.
    for (const Case& k : { Case { workflow_rules::LeadFilter::passed, 3 },
             Case { workflow_rules::LeadFilter::condFailed, 2 }, Case { workflow_rules::LeadFilter::runFailed, 2 },
             Case { workflow_rules::LeadFilter::skipped, 2 }, Case { workflow_rules::LeadFilter::all, 11 } }) {
        click(find<WfLeadFilterBar>()->pill(k.filter));
        ASSERT_TRUE(spinUntil([&] { return body->filter() == k.filter; }));
        flushEvents();
        // Looked up again on every turn, since a change of filter may put another table in place.
        auto* table = find<WfLeadRunsTable>();
        ASSERT_TRUE(table) << int(k.filter);
        EXPECT_EQ(table->model()->rowCount(), k.rows) << int(k.filter);
        // The count is that of all the runs held. It stays at 11 while the table shows two or
        // three.
        EXPECT_EQ(text(QStringLiteral("wfLeadCount")), QStringLiteral("11 records"));
    }
    shoot(QStringLiteral("workflow_desktop_lead"));
    // Refresh asks for the runs again.
    click(find(QStringLiteral("wfLeadRefresh")));
    testing_support::waitForAnswers();
    // One request came from opening the page and at least one more from the button.
    EXPECT_GE(server().callCount("/workflows/101/runs/"), 2);
}

TEST_F(WorkflowDesktopTest, theInspectorShowsTheChosenNodeAndReturnsToErrors)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::inspector);
    auto* body = find<WfInspectorBody>();
    ASSERT_TRUE(body);
    // Nothing was clicked yet: the inspector opens with the first node already chosen.
    EXPECT_EQ(body->selectedNodeId(), QStringLiteral("n1"));
    EXPECT_EQ(text(QStringLiteral("wfInspTitle")), QStringLiteral("New lead created"));
    // Leaves the errors sub-tab first. Otherwise the check that choosing a node returns to it
    // would pass without anything having happened.
    click(find(QStringLiteral("wfInspSubTab2")));
    ASSERT_TRUE(spinUntil([&] { return body->subTab() == WfInspSubTab::configuration; }));
    flushEvents();
    // The node "Check e-mail address", second in the list.
    auto rows = window->findChildren<QWidget*>(QStringLiteral("wfInspNodeRow"));
    // Stops the test before the second row is taken from a list that may be too short.
    ASSERT_GE(rows.size(), 2);
    click(rows[1]);
    ASSERT_TRUE(spinUntil([&] { return body->selectedNodeId() == QLatin1String("n2"); }));
    flushEvents();
    EXPECT_EQ(body->subTab(), WfInspSubTab::errors);
    EXPECT_EQ(text(QStringLiteral("wfInspTitle")), QStringLiteral("Check e-mail address"));
    shoot(QStringLiteral("workflow_desktop_inspector"));
}

TEST_F(WorkflowDesktopTest, canvasSettingsSubTabsAndTheirChoiceSurvivesTabs)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::canvas);
    EXPECT_EQ(text(QStringLiteral("wfComingSoonText")), QStringLiteral("Canvas \u2014 coming soon"));
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_canvas_1280"));
    openTab(WfTab::settings);
    shoot(QStringLiteral("workflow_desktop_settings_triggers"));
    // Starts at 1 because sub-tab 0 is the one open at first and was pictured just above.
    for (int i : { 1, 2, 3 }) {
        click(find(QStringLiteral("wfSettingsSubTab%1").arg(i)));
        flushEvents();
        ASSERT_TRUE(spinUntil([&] {
            // The tab is searched inside the wait, with a null check, so a rebuild during the wait
            // is no trouble.
            auto* t = find<DtSubTab>(QStringLiteral("wfSettingsSubTab%1").arg(i));
            return t && t->isSelected();
        }));
    }
    shoot(QStringLiteral("workflow_desktop_settings_progress"));
    // Goes away and comes back. The last sub-tab chosen was 3, and it has to be selected still
    // rather than the first one.
    openTab(WfTab::dashboard);
    openTab(WfTab::settings);
    EXPECT_TRUE(find<DtSubTab>(QStringLiteral("wfSettingsSubTab3"))->isSelected());
    click(find(QStringLiteral("wfSettingsSubTab2")));
    flushEvents();
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_settings_actions_1280"));
}

TEST_F(WorkflowDesktopTest, emailLogsPageAndSizeKeepTheFirstRow)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::email);
    auto* c = controller();
    // Opening the tab asks for the first page, and 50 rows show that it has come.
    ASSERT_TRUE(spinUntil([c] { return c->emailLogs.state.rows.peek().size() == 50; }));
    flushEvents();
    auto* tab = find<WfEmailLogsTab>();
    ASSERT_TRUE(tab);
    shoot(QStringLiteral("workflow_desktop_email_logs"));
    // Page 3 from the footer's page buttons, then 100 rows from its size menu.
    DtFooterPagination* pages = tab->footer()->pagination();
    // The footer paints its buttons inside one widget, so there is no button object to click. The
    // entry for page 3 is found by its kind and number, then clicked at the middle of its
    // rectangle. A negative index means that page has no button at present.
    const int three = pages->indexOf(DtFooterPagination::Kind::Page, 3);
    ASSERT_GE(three, 0);
    click(pages, pages->entryRect(three).center());
    ASSERT_TRUE(spinUntil([&] { return tab->currentPage() == 3; }));
    testing_support::waitForAnswers();
    flushEvents();
    EXPECT_EQ(lastQuery("/workflow/email-logs/").queryItemValue(QStringLiteral("page")), QStringLiteral("3"));
    click(tab->footer()->sizeMenuButton());
    auto* menu = overlay->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    click(menu->list(), menu->itemRect(2).center()); // 100
    ASSERT_TRUE(spinUntil([c] { return c->emailLogs.state.pageSize.peek() == 100; }));
    testing_support::waitForAnswers();
    flushEvents();
    // Page 3 at 50 rows starts after 100 rows. At 100 rows to a page those 100 fill page 1, so the
    // same first row now opens page 2.
    EXPECT_EQ(tab->currentPage(), 2);
    EXPECT_EQ(lastQuery("/workflow/email-logs/").queryItemValue(QStringLiteral("page_size")), QStringLiteral("100"));
    EXPECT_EQ(c->emailLogs.state.rows.peek().size(), 100);
    // The size in force again: nothing is asked.
    const int calls = server().callCount("/workflow/email-logs/");
    click(tab->footer()->sizeMenuButton());
    // The menu is looked up afresh, as the pointer from the first opening may no longer be valid.
    menu = overlay->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    click(menu->list(), menu->itemRect(2).center());
    testing_support::waitForAnswers();
    EXPECT_EQ(server().callCount("/workflow/email-logs/"), calls);
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_email_logs_page2_1280"));
}

TEST_F(WorkflowDesktopTest, theSendWindowFormFillsPreviewsAndSaves)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::email);
    click(find(QStringLiteral("wfEmailSubTab1")));
    ASSERT_TRUE(spinUntil([&] { return find<WfEmailSettingsTab>() != nullptr; }));
    flushEvents();
    auto* form = find<WfEmailSettingsTab>();
    // The form is filled from the definition held, before anything is typed: the window on, its
    // times, its zone and the delay.
    EXPECT_EQ(form->startField()->text(), QStringLiteral("08:00"));
    EXPECT_TRUE(form->activeSwitch()->isChecked());
    EXPECT_EQ(form->windowPreview()->text(), QStringLiteral("Window: 08:00 \u2013 18:00 (Europe/Amsterdam)"));
    EXPECT_EQ(form->delayPreviewLabel()->text(), QStringLiteral("2 \u2013 10 minutes"));
    shoot(QStringLiteral("workflow_desktop_email_settings"));

    // Clears the end time. The preview must then show "--:--" for the missing half and keep the
    // start, not call the whole window unconfigured.
    type(form->endField()->edit(), QString());
    type(form->zoneField()->edit(), QStringLiteral("UTC"));
    type(form->startField()->edit(), QStringLiteral("09:00"));
    EXPECT_EQ(form->windowPreview()->text(), QStringLiteral("Window: 09:00 \u2013 --:-- (UTC)"));
    // Letters in a number field count as no number. The preview leaves the minimum out and reads
    // "7 minutes" instead of a range, and the save sends null for it.
    type(form->minField()->edit(), QStringLiteral("abc"));
    type(form->maxField()->edit(), QStringLiteral("7"));
    EXPECT_EQ(form->delayPreviewLabel()->text(), QStringLiteral("7 minutes"));
    // The switch was on, so this one click turns it off, which is the false expected in the body.
    click(form->activeSwitch());
    click(form->saveButton());
    auto* c = controller();
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Email settings saved successfully")); }));
    // The same six keys in the same order as when the controller is called directly, so the form
    // adds nothing and hands each field over in its right place.
    EXPECT_EQ(json::serialize(lastBody("/workflows/101/", "PATCH")),
        QByteArray(
            R"({"send_window_active":false,"send_window_start":"09:00","send_window_end":"","send_window_timezone":"UTC","random_delay_min":null,"random_delay_max":7})"));
    EXPECT_FALSE(c->isSavingEmailSettings.peek());
}

TEST_F(WorkflowDesktopTest, withoutADefinitionSaveStaysDisabledAndTheHeaderFallsBack)
{
    openPage(QStringLiteral("102"));
    // The definition of 102 is not held, so this title can come from the analytics alone.
    EXPECT_EQ(text(QStringLiteral("wfTitle")), QStringLiteral("Re-engage cold deals"));
    openTab(WfTab::email);
    click(find(QStringLiteral("wfEmailSubTab1")));
    ASSERT_TRUE(spinUntil([&] { return find<WfEmailSettingsTab>() != nullptr; }));
    flushEvents();
    // Without a definition there is nothing to compare with or to fill the form from, so saving
    // stays off and the preview says the window is not configured.
    EXPECT_FALSE(find<WfEmailSettingsTab>()->saveButton()->isEnabled());
    EXPECT_EQ(find<WfEmailSettingsTab>()->windowPreview()->text(), QStringLiteral("Window: Not configured"));

    // Without analytics every action is disabled.
    server().failNext("/workflows/103/analytics/", 500);
    // Loads another workflow through the controller while the page stays open; the page follows
    // because it shows that controller's state.
    auto* c = loaded(QStringLiteral("103"));
    flushEvents();
    EXPECT_TRUE(c->analytics.peek().isEmpty());
    EXPECT_FALSE(find(QStringLiteral("wfStatusButton"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("wfSaveButton"))->isEnabled());
    // The reverse of the title above: the analytics are missing here and the name comes from the
    // definition.
    EXPECT_EQ(text(QStringLiteral("wfTitle")), QStringLiteral("Webinar follow-up"));
}

TEST_F(WorkflowDesktopTest, aFailedLoadSaysSoWithRefreshAndKeepsWhatItShowed)
{
    // Both failures have to be in place before the page opens, because its first load would
    // otherwise succeed.
    server().failNext("/workflows/101/runs/", 503);
    server().failNext("/workflows/101/analytics/", 500);
    openPage(QStringLiteral("101"));
    // The dashboard: the reason and Refresh, not "No analytics data available.".
    EXPECT_FALSE(find(QStringLiteral("wfDashboardEmpty")));
    ASSERT_TRUE(find(QStringLiteral("workspaceErrorPage")));
    EXPECT_FALSE(text(QStringLiteral("workspaceErrorText")).isEmpty()); // the server's own short reason
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_dashboard_failed"));
    // The failures were each spent on one request, so the same Refresh now gets real answers and
    // the error page gives way.
    click(find(QStringLiteral("workspaceErrorRefresh")));
    auto* c = controller();
    ASSERT_TRUE(spinUntil([c] { return !c->analytics.peek().isEmpty() && !c->isLoading.peek(); }));
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("workspaceErrorPage")));

    // The runs: a refused reload keeps the rows under a band.
    openTab(WfTab::lead);
    // Checked before the next failure is set: there have to be rows on screen for a refused reload
    // to keep.
    ASSERT_TRUE(find<WfLeadRunsTable>());
    server().failNext("/workflows/101/runs/", 500);
    click(find(QStringLiteral("wfLeadRefresh")));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("workspaceErrorBand")) != nullptr; }));
    // The band is added to the table and does not replace it; all 11 rows are still in the model.
    EXPECT_EQ(find<WfLeadRunsTable>()->model()->rowCount(), 11);
    EXPECT_FALSE(find(QStringLiteral("wfLeadEmpty")));
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_lead_failed"));
    click(find(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("workspaceErrorBand")) == nullptr; }));

    // The e-mail logs: a failed first page is the reason in the table's place.
    server().failNext("/workflow/email-logs/", 502);
    openTab(WfTab::email);
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("workspaceErrorPage")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("wfEmailLogsEmpty")));
    click(find(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([c] { return c->emailLogs.state.rows.peek().size() == 50; }));
}

// One dashboard's figures count the same runs: the failed runs of the
// figures are the trend's failed runs and the failing nodes' failures, and a
// workflow that ran shows its trend; never "looking good" beside failures.
TEST_F(WorkflowDesktopTest, theFiguresTheTrendAndTheFailingNodesCountTheSameRuns)
{
    struct Case {
        const char* id;
        qint64 runs;
    };
    // The second number is the total of runs the figures must give. 102 is among them because its
    // definition is not held, and the dashboard has to agree with itself even then.
    for (const Case& k : { Case { "108", 47 }, Case { "102", 40 } }) {
        SCOPED_TRACE(k.id);
        openPage(QString::fromLatin1(k.id));
        auto* c = controller();
        // The id is part of the wait so that figures left from the workflow before cannot be taken
        // for those of this turn.
        ASSERT_TRUE(spinUntil([c, &k] {
            return c->currentWorkflowId() == QString::fromLatin1(k.id) && !c->isLoading.peek()
                && !c->analytics.peek().isEmpty();
        }));
        flushEvents();
        const WorkflowAnalyticsModel& a = c->analytics.peek().constFirst();
        EXPECT_EQ(a.topStats.totalRuns, k.runs);
        qint64 trendRuns = 0, trendFailed = 0, nodeFailures = 0;
        for (const DailyRun& d : a.dailyRuns) {
            // Each run falls under one of the three outcomes of its day, so the sum over all days
            // must come back to the total, 47 or 40 here, with no run lost or counted twice.
            trendRuns += d.completed + d.failed + d.skipped;
            trendFailed += d.failed;
        }
        for (const FailedNode& n : a.topFailedNodes)
            nodeFailures += n.failCount;
        EXPECT_EQ(trendRuns, a.topStats.totalRuns);
        EXPECT_EQ(trendFailed, a.topStats.failedRuns);
        EXPECT_EQ(nodeFailures, a.topStats.failedRuns);
        // Without a failure the checks on the failing nodes would hold for an empty list too, so
        // the test stops here when there is none.
        ASSERT_GT(a.topStats.failedRuns, 0);
        // The activity by hour counts those runs too.
        qint64 hourRuns = 0;
        for (const HourlyHeat& h : a.hourlyHeatmap)
            hourRuns += h.count;
        EXPECT_EQ(hourRuns, a.topStats.totalRuns) << "the activity by hour lost the runs";
        // On screen: the trend is drawn and the failing node is listed.
        for (const QSize size : { QSize(1200, 700), QSize(1440, 900) }) {
            SCOPED_TRACE(size.width());
            window->resize(size);
            flushEvents();
            EXPECT_TRUE(find<CommonWorkflowRunTrendChart>());
            EXPECT_TRUE(find(QStringLiteral("wfPeakLabel")));
            EXPECT_FALSE(find(QStringLiteral("wfActivityEmpty")));
            QStringList titles;
            // Hidden labels are skipped: what matters is what the user can read at this size.
            for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfPanelTitle")))
                if (l->isVisibleTo(window.get()))
                    titles << l->text();
            EXPECT_TRUE(titles.contains(QStringLiteral("FAILING NODES (1)"))) << titles.join(u'|').toStdString();
            for (auto* l : window->findChildren<QLabel*>())
                if (l->isVisibleTo(window.get()))
                    EXPECT_FALSE(l->text().contains(QStringLiteral("looking good"))) << l->text().toStdString();
            testing_support::waitUntilStill(window.get());
            saveScreenshot(window.get(),
                QStringLiteral("workflow_dashboard_%1_%2").arg(QString::fromLatin1(k.id)).arg(size.width()));
        }
        window->resize(1280, 800);
        // The page is taken down before the next workflow is opened. With two pages in the window
        // the lookups by name could return widgets of the old one. The pointer is cleared so
        // nothing uses the deleted page.
        layout->removeWidget(page);
        delete page;
        page = nullptr;
        flushEvents();
    }
}

// A workflow that never ran says its activity by hour holds nothing, rather
// than showing blank cells as if every hour were quiet.
TEST_F(WorkflowDesktopTest, aWorkflowWithoutRunsSaysItHasNoActivityByHour)
{
    openPage(QStringLiteral("103"));
    auto* c = controller();
    ASSERT_TRUE(spinUntil([c] { return !c->analytics.peek().isEmpty(); }));
    flushEvents();
    ASSERT_EQ(c->analytics.peek().constFirst().topStats.totalRuns, 0);
    ASSERT_TRUE(find(QStringLiteral("wfActivityPanel")));
    EXPECT_EQ(text(QStringLiteral("wfActivityEmpty")), QStringLiteral("No activity data yet"));
    // There is no busiest hour among none, so no peak is named either.
    EXPECT_FALSE(find(QStringLiteral("wfPeakLabel")));
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("workflow_dashboard_no_runs"));
}

// The day's 24 hours fit the activity panel at the widths the page takes
// beside the sidebar (a 1200 and a 1920 window) and narrower: nothing
// scrolls sideways, the last hour ends inside the panel and keeps its tooltip.
TEST_F(WorkflowDesktopTest, theActivityHeatMapFitsItsPanelAtEveryWidth)
{
    openPage(QStringLiteral("101"));
    // The page is given the width left beside the sidebar, since this window has none of its own.
    // 720 is narrower than both and stands for a tight fit.
    for (const int width : { 1200 - tokens::kSidebarWidth, 1920 - tokens::kSidebarWidth, 720 }) {
        SCOPED_TRACE(width);
        window->resize(width, 700);
        testing_support::waitUntilStill(window.get());
        // Searched again at each width, because the layout may build another heat map when the
        // width changes.
        auto* heat = find<WfDesktopHeatmap>();
        ASSERT_TRUE(heat);
        QWidget* panel = find(QStringLiteral("wfActivityPanel"));
        ASSERT_TRUE(panel);
        // Climbs to the nearest scroll area around the panel and scrolls it into view, so that the
        // picture shows the heat map. It stops at the first one found.
        for (QWidget* p = panel->parentWidget(); p; p = p->parentWidget())
            if (auto* page = qobject_cast<QScrollArea*>(p)) {
                page->ensureWidgetVisible(panel);
                break;
            }
        testing_support::waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("workflow_dashboard_heat_map_%1").arg(width));
        // The parent of a scroll area's content is its viewport, and the parent of that is the
        // area itself, hence two steps up.
        auto* strip = qobject_cast<QAbstractScrollArea*>(heat->parentWidget()->parentWidget());
        ASSERT_TRUE(strip);
        // A scroll bar whose maximum is 0 has nowhere to go, so all hours fit without scrolling.
        EXPECT_EQ(strip->horizontalScrollBar()->maximum(), 0) << "the hours scroll sideways";
        // The cell is given in the heat map's own coordinates and is moved into the panel's before
        // the two are compared. Hour 23 is the last of the day, so if it fits the earlier ones do
        // too.
        const QRect last = heat->cellRect(23).translated(heat->mapTo(panel, QPoint()));
        // QRect counts its right edge as the last pixel inside, so the furthest one allowed in a
        // panel of width w is w - 1.
        EXPECT_LE(last.right(), panel->width() - 1) << "the last hour runs past its panel";
        EXPECT_LE(heat->width(), strip->viewport()->width());
        EXPECT_TRUE(heat->rect().contains(heat->cellRect(23)));
        // The first eight characters are the hour, a space, the dash and a space. What follows
        // depends on the count and is left out.
        EXPECT_EQ(heat->tooltipOf(23).left(8), QStringLiteral("23:00 \u2014 "));
    }
}

TEST_F(WorkflowDesktopTest, theDashboardFiguresAndTheTrendTooltipUnderThePointer)
{
    openPage(QStringLiteral("101"));
    QStringList values, notes;
    // Values and notes are gathered in the order their cards were made, so both lists below also
    // fix the order of the cards.
    for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfStatValue")))
        values << l->text();
    for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfStatNote")))
        notes << l->text();
    // The seed's 1,842 runs: completed, failed and skipped, and the invitations sent.
    EXPECT_EQ(values, QStringList({ "1,842", "1,537", "194", "108", "1h 30m", "1,537", "12" }));
    // 1,537 of 1,842 runs is 83.44%, shown with one decimal as 83.4%. 194 of 1,842 is 10.53%,
    // shown as a whole number, 11%. Skipped runs have no share and show a dash.
    EXPECT_EQ(notes, QStringList({ "all time", "83.4% rate", "11%", "\u2014", "per run", "sent", "in workflow" }));
    EXPECT_TRUE(text(QStringLiteral("wfPeakLabel")).startsWith(QStringLiteral("peak  ")));
    auto* heat = find<WfDesktopHeatmap>();
    ASSERT_TRUE(heat);
    EXPECT_EQ(heat->tooltipOf(9).left(8), QStringLiteral("09:00 \u2014 "));
    // The last error's words, without the mail server's tags, as plain text.
    QStringList errors;
    for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfFailingNodeError"))) {
        errors << l->text();
        // The text comes from outside the program, so the label must not treat it as markup even
        // if some tags were left in it.
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    }
    EXPECT_TRUE(errors.contains(QStringLiteral("Mailbox does not exist: tom@nowhere.example")))
        << errors.join(u'|').toStdString();
    // Several panels share this name and the lookup gives the first visible one, so the trend has
    // to come first among them.
    EXPECT_EQ(text(QStringLiteral("wfPanelTitle")), QStringLiteral("RUN TREND \u2014 LAST 30 DAYS"));

    // The pointer over the plot shows the day's card; leaving it hides it.
    auto* chart = find<CommonWorkflowRunTrendChart>();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->categories().size(), 30);
    // The plot is handed out as a plain widget and may be missing when the charts module is; the
    // cast gives null in that case and the test stops with the reason.
    auto* view = qobject_cast<QAbstractScrollArea*>(chart->chartView());
    ASSERT_TRUE(view) << "the charts module did not load";
    testing_support::waitUntilStill(window.get());
    const QPoint middle = view->viewport()->rect().center();
    QTest::mouseMove(view->viewport(), middle);
    // The card follows the mouse event a little later, so the index is waited for. It is -1 while
    // no day is shown.
    ASSERT_TRUE(spinUntil([&] { return chart->shownIndex() >= 0; }));
    EXPECT_EQ(chart->shownValues().size(), 3);
    // The title is a date such as "05 Mar 2025". Its form is checked and not the day, which moves
    // with the calendar.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d [A-Z][a-z]{2} \\d{4}$")).match(chart->shownTitle()).hasMatch())
        << chart->shownTitle().toStdString();
    const int shown = chart->shownIndex();
    // From the middle a quarter of the width further right is still inside the plot, at three
    // quarters, so a later day must be picked.
    QTest::mouseMove(view->viewport(), middle + QPoint(view->viewport()->width() / 4, 0));
    ASSERT_TRUE(spinUntil([&] { return chart->shownIndex() > shown; }));
    flushEvents();
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_dashboard_trackball_1280"));
    // The event is sent straight to the view, because moving the test's pointer away need not
    // produce one. Delivery is immediate, so the index can be read on the next line without a
    // wait.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view, &leave);
    EXPECT_EQ(chart->shownIndex(), -1);
}

// A headline figure the answer does not give (null, a text that is no
// number, a value of another kind, one out of its range) reads "—" on the
// dashboard and in the header, never as a zero of runs, nodes or a 0.0% rate.
TEST_F(WorkflowDesktopTest, aFigureTheAnswerDoesNotGiveReadsAsNoneNeverAsZero)
{
    // One of each kind of unusable value: nothing, a text, a number far too large, a negative
    // count, a list and a boolean. All of them have to end in the same dash.
    for (const char* bad : { "null", "\"n/a\"", "1e308", "-4", "[1]", "true" }) {
        SCOPED_TRACE(bad);
        const std::string value(bad);
        // The value is captured by copy because the rewrite runs later, when the server answers
        // the page's request.
        server().rewriteNext("/workflows/101/analytics/", [value](const std::string& body) {
            std::optional<json::Object> answer = json::parseObject(QByteArrayView(body.data(), qsizetype(body.size())));
            // An answer of another shape is passed on unchanged. The figures would then be real
            // ones and the dashes expected below would be missing, so the test fails instead of
            // passing by accident.
            if (!answer || !answer->contains("top_stats") || !(*answer)["top_stats"].is_object())
                return body;
            const json::Value spoilt = *json::parse(QByteArray::fromStdString(value));
            // Every figure under top_stats is replaced, by reference so that the answer itself
            // changes. The node and edge counts lie outside that object and are set on their own.
            for (auto& figure : (*answer)["top_stats"].as_object())
                figure.value() = spoilt;
            (*answer)["node_count"] = spoilt;
            (*answer)["edge_count"] = spoilt;
            return json::serialize(json::Value(std::move(*answer))).toStdString();
        });
        openPage(QStringLiteral("101"));
        QStringList values, notes;
        for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfStatValue")))
            values << l->text();
        for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfStatNote")))
            notes << l->text();
        EXPECT_EQ(values, QStringList({ "\u2014", "\u2014", "\u2014", "\u2014", "\u2014", "\u2014", "\u2014" }));
        EXPECT_EQ(text(QStringLiteral("wfSizeText")), QStringLiteral("\u2014 nodes \u00b7 \u2014 edges"));
        // The fixed words stay and the computed parts turn into dashes: "83.4% rate" becomes "—
        // rate". A rate must not be worked out from figures that are not there.
        EXPECT_EQ(
            notes, QStringList({ "all time", "\u2014 rate", "\u2014", "\u2014", "per run", "sent", "in workflow" }));
        // All six look alike on screen, so one picture is enough.
        if (value == "null") {
            testing_support::waitUntilStill(window.get());
            saveScreenshot(window.get(), QStringLiteral("workflow_dashboard_figures_none"));
        }
        // Each turn needs a page of its own, since the figures come from its first load. The old
        // one is removed so that its seven values are not gathered along with the next seven.
        layout->removeWidget(page);
        delete page;
        page = nullptr;
        flushEvents();
    }
}

// Under counts no day can hold (every number 1e308) the run trend draws no
// line along a made-up zero: its card reads "—" for each series, and no
// pixel of the completed or failed colour is drawn.
TEST_F(WorkflowDesktopTest, aTrendOfUnreadableCountsDrawsNoLine)
{
    // Set before the page opens, so the very first analytics answer already carries the huge
    // numbers.
    server().rewriteNext("/workflows/101/analytics/", testing_support::everyNumberHuge);
    openPage(QStringLiteral("101"));
    auto* chart = find<CommonWorkflowRunTrendChart>();
    ASSERT_TRUE(chart);
    auto* view = qobject_cast<QAbstractScrollArea*>(chart->chartView());
    ASSERT_TRUE(view) << "the charts module did not load";
    testing_support::waitUntilStill(window.get());
    QTest::mouseMove(view->viewport(), view->viewport()->rect().center());
    ASSERT_TRUE(spinUntil([&] { return chart->shownIndex() >= 0; }));
    // -1 stands for a count that could not be read, one for each series, and is kept apart from a
    // real 0.
    EXPECT_EQ(chart->shownValues(), QList<qint64>({ -1, -1, -1 }));
    // The pointer leaves before the picture is taken, so that nothing drawn for the hovered day is
    // counted among the coloured pixels.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view, &leave);
    flushEvents();
    const QImage drawn = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Adds up the differences of the three channels. Differences of 10, 20 and 20 make 50 and
    // count as the same colour; 20 in each make 60 and do not. The allowance catches the softened
    // edges of a line too.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 60;
    };
    // The colours come from the same tokens the design uses, so a change of palette does not leave
    // this test looking for old colours.
    for (const tokens::Colour series : { tokens::kActiveGreen, tokens::kErrorRed }) {
        const QRgb colour = tokens::color(series).rgb();
        int pixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                pixels += near(drawn.pixel(x, y), colour) ? 1 : 0;
        EXPECT_EQ(pixels, 0) << std::hex << colour;
    }
    saveScreenshot(window.get(), QStringLiteral("workflow_dashboard_trend_unreadable"));
}

TEST_F(WorkflowDesktopTest, theSettingsPanelsShowEveryNodesFigures)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::settings);
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("wfTriggerCard")).size(), 1);
    // Written without a thousands separator here, unlike the "1,842" on the dashboard.
    EXPECT_EQ(text(QStringLiteral("wfTriggerTotal")), QStringLiteral("1842"));
    ASSERT_TRUE(find(QStringLiteral("wfPeriodPill30")));

    click(find(QStringLiteral("wfSettingsSubTab2")));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("wfActionsList")) != nullptr; }));
    flushEvents();
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("wfActionNodeCard")).size(), 5);
    // One row more than the 12 nodes the header names, so the two counts must not be expected to
    // agree.
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("wfNodeStatsRow")).size(), 13);
    QStringList types;
    for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfNodeTypeLabel")))
        types << l->text();
    // Asks whether each type name appears somewhere, since several nodes share a type and the
    // order of the rows is not the point.
    for (const char* t : { "Trigger", "Email", "WhatsApp", "LinkedIn", "Condition", "Delay", "End", "Webhook" })
        EXPECT_TRUE(types.contains(QString::fromUtf8(t))) << t;
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_settings_actions_table_1280"));

    click(find(QStringLiteral("wfSettingsSubTab3")));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("wfProgressList")) != nullptr; }));
    flushEvents();
    QStringList ratios;
    for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfNodeStatRatio")))
        ratios << l->text();
    EXPECT_EQ(ratios.size(), 13);
    // A node that did not run reads 0/0, with no division behind it. One that reports more
    // successes than runs reads 5/4: the figures are shown as they came, not cut to fit.
    EXPECT_TRUE(ratios.contains(QStringLiteral("0/0 success")));
    EXPECT_TRUE(ratios.contains(QStringLiteral("5/4 success")));
}

TEST_F(WorkflowDesktopTest, theInspectorsFiguresRunsAndConfigurationOfAChosenNode)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::inspector);
    auto* body = find<WfInspectorBody>();
    ASSERT_TRUE(body);
    // The node list is a narrow column: a long name ends in "…" there.
    for (const QSize size : { QSize(1280, 800), QSize(1200, 700) }) {
        window->resize(size);
        flushEvents();
        EXPECT_EQ(testing_support::textsCutShort(page), QStringList()) << size.width();
    }
    window->resize(1280, 800);
    flushEvents();
    click(find(QStringLiteral("wfInspSubTab1")));
    ASSERT_TRUE(spinUntil([&] { return body->subTab() == WfInspSubTab::recentRuns; }));
    flushEvents();
    EXPECT_GE(window->findChildren<QWidget*>(QStringLiteral("wfInspRun")).size(), 1);
    EXPECT_FALSE(text(QStringLiteral("wfInspRunBadge")).isEmpty());
    shoot(QStringLiteral("workflow_desktop_inspector_runs"));
    click(find(QStringLiteral("wfInspSubTab2")));
    ASSERT_TRUE(spinUntil([&] { return body->subTab() == WfInspSubTab::configuration; }));
    flushEvents();
    EXPECT_GE(window->findChildren<QWidget*>(QStringLiteral("wfCfgSection")).size(), 2);
    shoot(QStringLiteral("workflow_desktop_inspector_configuration"));

    // "Connect on LinkedIn": a long id cut to 8, the five figures.
    QWidget* linkedin = nullptr;
    // The row is found by the name it shows and not by its place, so the test holds when nodes are
    // added before it. The row itself is kept, as it is what takes the click.
    for (auto* row : window->findChildren<QWidget*>(QStringLiteral("wfInspNodeRow")))
        for (auto* l : row->findChildren<QLabel*>(QStringLiteral("wfInspNodeName")))
            if (l->text() == QLatin1String("Connect on LinkedIn"))
                linkedin = row;
    ASSERT_TRUE(linkedin);
    click(linkedin);
    // The full id is longer than the part compared, so the start is enough to know the node. The
    // header shows those same eight characters after a "#".
    ASSERT_TRUE(spinUntil([&] { return body->selectedNodeId().startsWith(QLatin1String("7d1f3c2a")); }));
    flushEvents();
    // The configuration sub-tab was open before the click, so this again shows that a newly chosen
    // node starts at its errors.
    EXPECT_EQ(body->subTab(), WfInspSubTab::errors);
    EXPECT_EQ(text(QStringLiteral("wfInspId")), QStringLiteral("#7d1f3c2a"));
    QStringList kpis;
    for (auto* l : window->findChildren<QLabel*>(QStringLiteral("wfKpiValue")))
        kpis << l->text();
    EXPECT_EQ(kpis, QStringList({ "100", "49.0%", "30.0%", "12", "250ms" }));
    // This node has failures in its figures or not, but no error entries to list, and the sub-tab
    // says so in words instead of staying blank.
    EXPECT_EQ(text(QStringLiteral("wfInspEmpty")), QStringLiteral("No errors for this node"));
    shoot(QStringLiteral("workflow_desktop_inspector_linkedin"));
}
