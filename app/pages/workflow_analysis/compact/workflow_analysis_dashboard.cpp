/*
 * Builds the compact analysis screen once, in the constructor: app bar, tab bar, then a stack with
 * one page per tab. The bar and the stack don't know each other; both follow the TabController,
 * whose index picks the page. Four pages get the same controller pointer and redraw themselves,
 * while the conditions page is given none.
 */
#include "pages/workflow_analysis/compact/workflow_analysis_dashboard.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/compact/workflow_dashboard_tab.h"
#include "pages/workflow_analysis/compact/workflow_lead_tab.h"
#include "pages/workflow_analysis/compact/workflow_triggers_tab.h"

#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The spaces round each word are part of the text, so a lookup of plain "Lead" finds nothing.
QStringList WorkflowAnalysisDashboard::tabTexts()
{
    return { QStringLiteral("  Dashboard  "), QStringLiteral("  Lead  "), QStringLiteral("   Triggers   "),
        QStringLiteral("   Conditions   "), QStringLiteral("   Actions   ") };
}

WorkflowAnalysisDashboard::WorkflowAnalysisDashboard(WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowAnalysisDashboard"));
    setAutoFillBackground(true);
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    auto* more = new QToolButton;
    more->setObjectName(QStringLiteral("workflowMore"));
    more->setText(QStringLiteral("\u22ee"));
    more->setAutoRaise(true);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Workflow Details");
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = { more };
    column->addWidget(new CustomAppBar(bar, this));
    // The 5 has to match both the length of tabTexts() and the number of pages added below.
    m_tabs = new TabController(5, this);
    // The tap callback is empty because the indexChanged connection below switches the page.
    m_bar = new AppTabBarCommonWidget(
        tabTexts(), [](int) {}, m_tabs, this);
    m_bar->setObjectName(QStringLiteral("workflowAnalysisTabBar"));
    column->addWidget(m_bar);
    m_pages = new QStackedWidget(this);
    // Pages go in by tab order: index 3 is Conditions in tabTexts() and the fourth page here.
    m_pages->addWidget(new WorkflowDashboardTab(controller, m_pages));
    m_pages->addWidget(new WorkflowLeadTab(controller, m_pages));
    m_pages->addWidget(new WorkflowTriggersTab(controller, m_pages));
    m_pages->addWidget(createWorkflowConditionsTab(m_pages));
    m_pages->addWidget(new WorkflowActionsTab(controller, m_pages));
    column->addWidget(m_pages, 1);
    connect(m_tabs, &TabController::indexChanged, m_pages, &QStackedWidget::setCurrentIndex);
    useThinScrollBars(this);
}
