// The desktop analysis page driven by clicks and keys against the stand-in:
// every tab and sub-tab, the lead filter, a node chosen in the inspector,
// the e-mail logs' pages and sizes, the send-window form typed and saved.
// PNGs at 1280 × 800 and 1200 × 700.

#include "workflow_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_menu.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/shimmers/desktop/workflow_analysis_skeletons.h"
#include "pages/workflow_analysis/desktop/wf_email_logs_tab.h"
#include "pages/workflow_analysis/desktop/wf_email_settings_tab.h"
#include "pages/workflow_analysis/desktop/wf_inspector_body.h"
#include "pages/workflow_analysis/desktop/wf_lead_body.h"
#include "pages/workflow_analysis/desktop/wf_lead_filter_bar.h"
#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"
#include "pages/workflow_analysis/desktop/wf_settings_field.h"
#include "pages/workflow_analysis/workflow_analysis_screen_desktop.h"

#include <QCheckBox>
#include <QLabel>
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
        overlay = new OverlayHost(window.get());
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        flushEvents();
        WorkflowTest::TearDown();
    }
    void openPage(const QString& id)
    {
        page = new WorkflowAnalysisScreenDesktop(id, window.get());
        layout->addWidget(page);
        flushEvents();
        auto* c = controller();
        ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->isLeadRunsLoading.peek(); }));
        flushEvents();
    }
    template <class T = QWidget> T* find(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    QString text(const QString& name) const
    {
        auto* l = find<QLabel>(name);
        return l ? l->text() : QString();
    }
    void openTab(WfTab tab)
    {
        click(page->tabStrip()->pill(int(tab)));
        ASSERT_TRUE(spinUntil([&] { return page->tab() == tab; }));
        flushEvents();
    }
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
    void type(QLineEdit* edit, const QString& text)
    {
        click(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        flushEvents();
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    OverlayHost* overlay = nullptr;
    WorkflowAnalysisScreenDesktop* page = nullptr;
};

TEST_F(WorkflowDesktopTest, skeletonsWhileLoadingThenTheHeaderAndDashboard)
{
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
    for (const Case& k : { Case { workflow_rules::LeadFilter::passed, 3 },
             Case { workflow_rules::LeadFilter::condFailed, 2 }, Case { workflow_rules::LeadFilter::runFailed, 2 },
             Case { workflow_rules::LeadFilter::skipped, 2 }, Case { workflow_rules::LeadFilter::all, 11 } }) {
        click(find<WfLeadFilterBar>()->pill(k.filter));
        ASSERT_TRUE(spinUntil([&] { return body->filter() == k.filter; }));
        flushEvents();
        auto* table = find<WfLeadRunsTable>();
        ASSERT_TRUE(table) << int(k.filter);
        EXPECT_EQ(table->model()->rowCount(), k.rows) << int(k.filter);
        EXPECT_EQ(text(QStringLiteral("wfLeadCount")), QStringLiteral("11 records"));
    }
    shoot(QStringLiteral("workflow_desktop_lead"));
    // Refresh asks for the runs again.
    click(find(QStringLiteral("wfLeadRefresh")));
    testing_support::waitForAnswers();
    EXPECT_GE(server().callCount("/workflows/101/runs/"), 2);
}

TEST_F(WorkflowDesktopTest, theInspectorShowsTheChosenNodeAndReturnsToErrors)
{
    openPage(QStringLiteral("101"));
    openTab(WfTab::inspector);
    auto* body = find<WfInspectorBody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->selectedNodeId(), QStringLiteral("n1"));
    EXPECT_EQ(text(QStringLiteral("wfInspTitle")), QStringLiteral("New lead created"));
    click(find(QStringLiteral("wfInspSubTab2")));
    ASSERT_TRUE(spinUntil([&] { return body->subTab() == WfInspSubTab::configuration; }));
    flushEvents();
    // The node "Check e-mail address", second in the list.
    auto rows = window->findChildren<QWidget*>(QStringLiteral("wfInspNodeRow"));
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
    openTab(WfTab::settings);
    shoot(QStringLiteral("workflow_desktop_settings_triggers"));
    for (int i : { 1, 2, 3 }) {
        click(find(QStringLiteral("wfSettingsSubTab%1").arg(i)));
        flushEvents();
        ASSERT_TRUE(spinUntil([&] {
            auto* t = find<DtSubTab>(QStringLiteral("wfSettingsSubTab%1").arg(i));
            return t && t->isSelected();
        }));
    }
    shoot(QStringLiteral("workflow_desktop_settings_progress"));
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
    ASSERT_TRUE(spinUntil([c] { return c->emailLogs.state.rows.peek().size() == 50; }));
    flushEvents();
    auto* tab = find<WfEmailLogsTab>();
    ASSERT_TRUE(tab);
    shoot(QStringLiteral("workflow_desktop_email_logs"));
    // Page 3 from the footer's page buttons, then 100 rows from its size menu.
    DtFooterPagination* pages = tab->footer()->pagination();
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
    EXPECT_EQ(tab->currentPage(), 2);
    EXPECT_EQ(lastQuery("/workflow/email-logs/").queryItemValue(QStringLiteral("page_size")), QStringLiteral("100"));
    EXPECT_EQ(c->emailLogs.state.rows.peek().size(), 100);
    // The size in force again: nothing is asked.
    const int calls = server().callCount("/workflow/email-logs/");
    click(tab->footer()->sizeMenuButton());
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
    EXPECT_EQ(form->startField()->text(), QStringLiteral("08:00"));
    EXPECT_TRUE(form->activeSwitch()->isChecked());
    EXPECT_EQ(form->windowPreview()->text(), QStringLiteral("Window: 08:00 \u2013 18:00 (Europe/Amsterdam)"));
    EXPECT_EQ(form->delayPreviewLabel()->text(), QStringLiteral("2 \u2013 10 minutes"));
    shoot(QStringLiteral("workflow_desktop_email_settings"));

    type(form->endField()->edit(), QString());
    type(form->zoneField()->edit(), QStringLiteral("UTC"));
    type(form->startField()->edit(), QStringLiteral("09:00"));
    EXPECT_EQ(form->windowPreview()->text(), QStringLiteral("Window: 09:00 \u2013 --:-- (UTC)"));
    type(form->minField()->edit(), QStringLiteral("abc"));
    type(form->maxField()->edit(), QStringLiteral("7"));
    EXPECT_EQ(form->delayPreviewLabel()->text(), QStringLiteral("7 minutes"));
    click(form->activeSwitch());
    click(form->saveButton());
    auto* c = controller();
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Email settings saved successfully")); }));
    EXPECT_EQ(json::serialize(lastBody("/workflows/101/", "PATCH")),
        QByteArray(
            R"({"send_window_active":false,"send_window_start":"09:00","send_window_end":"","send_window_timezone":"UTC","random_delay_min":null,"random_delay_max":7})"));
    EXPECT_FALSE(c->isSavingEmailSettings.peek());
}

TEST_F(WorkflowDesktopTest, withoutADefinitionSaveStaysDisabledAndTheHeaderFallsBack)
{
    openPage(QStringLiteral("102"));
    EXPECT_EQ(text(QStringLiteral("wfTitle")), QStringLiteral("Re-engage cold deals"));
    openTab(WfTab::email);
    click(find(QStringLiteral("wfEmailSubTab1")));
    ASSERT_TRUE(spinUntil([&] { return find<WfEmailSettingsTab>() != nullptr; }));
    flushEvents();
    EXPECT_FALSE(find<WfEmailSettingsTab>()->saveButton()->isEnabled());
    EXPECT_EQ(find<WfEmailSettingsTab>()->windowPreview()->text(), QStringLiteral("Window: Not configured"));

    // Without analytics every action is disabled.
    server().failNext("/workflows/103/analytics/", 500);
    auto* c = loaded(QStringLiteral("103"));
    flushEvents();
    EXPECT_TRUE(c->analytics.peek().isEmpty());
    EXPECT_FALSE(find(QStringLiteral("wfStatusButton"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("wfSaveButton"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("wfTitle")), QStringLiteral("Webinar follow-up"));
}

TEST_F(WorkflowDesktopTest, aFailedLoadSaysSoWithRefreshAndKeepsWhatItShowed)
{
    server().failNext("/workflows/101/runs/", 503);
    server().failNext("/workflows/101/analytics/", 500);
    openPage(QStringLiteral("101"));
    // The dashboard: the reason and Refresh, not "No analytics data available.".
    EXPECT_FALSE(find(QStringLiteral("wfDashboardEmpty")));
    ASSERT_TRUE(find(QStringLiteral("workspaceErrorPage")));
    EXPECT_FALSE(text(QStringLiteral("workspaceErrorText")).isEmpty()); // the server's own short reason
    saveScreenshot(window.get(), QStringLiteral("workflow_desktop_dashboard_failed"));
    click(find(QStringLiteral("workspaceErrorRefresh")));
    auto* c = controller();
    ASSERT_TRUE(spinUntil([c] { return !c->analytics.peek().isEmpty() && !c->isLoading.peek(); }));
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("workspaceErrorPage")));

    // The runs: a refused reload keeps the rows under a band.
    openTab(WfTab::lead);
    ASSERT_TRUE(find<WfLeadRunsTable>());
    server().failNext("/workflows/101/runs/", 500);
    click(find(QStringLiteral("wfLeadRefresh")));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("workspaceErrorBand")) != nullptr; }));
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
