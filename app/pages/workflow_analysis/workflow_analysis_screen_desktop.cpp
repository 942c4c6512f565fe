/*
 * Builds a page as a header above a card holding the tab strip and one body widget at a time. A
 * tab click runs through a queued call to selectTab, which records the tab, updates the strip and
 * has showTab replace the body. The header and the bodies share one controller, while the page
 * keeps the chosen sub-tabs because a body does not outlive its tab.
 */
#include "pages/workflow_analysis/workflow_analysis_screen_desktop.h"

#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "core/service_locator.h"
#include "pages/workflow_analysis/desktop/wf_coming_soon.h"
#include "pages/workflow_analysis/desktop/wf_dashboard_body.h"
#include "pages/workflow_analysis/desktop/wf_header.h"
#include "pages/workflow_analysis/desktop/wf_inspector_body.h"
#include "pages/workflow_analysis/desktop/wf_lead_body.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include <QTimer>
#include <QVBoxLayout>

WorkflowAnalysisScreenDesktop::WorkflowAnalysisScreenDesktop(QString workflowId, QWidget* parent)
    : WorkflowAnalysisScreenDesktop(std::move(workflowId), core::findOrPut<WorkflowAnalysisController>(), parent)
{
}

WorkflowAnalysisScreenDesktop::WorkflowAnalysisScreenDesktop(
    QString workflowId, WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
    , m_id(std::move(workflowId))
    , m_c(controller)
{
    setObjectName(QStringLiteral("workflow-") + m_id);
    auto* column = box::column(this, QMargins(24, 20, 24, 20), 16);
    column->addWidget(new WfHeader(m_c, this));
    auto* card = wf_ui::card(this, 12);
    card->setObjectName(QStringLiteral("wfTabCard"));
    auto* inside = box::column(card, QMargins(20, 16, 20, 16), 16);
    // The switch waits for the next turn of the event loop, so the strip's own click handling
    // finishes before selectTab changes it. With the page as the timer's context, the call is
    // dropped if the page is gone by then.
    m_strip = wf_top_tabs::create(
        m_tab, [this](WfTab t) { QTimer::singleShot(0, this, [this, t] { selectTab(t); }); }, card);
    inside->addWidget(m_strip);
    // Created without a parent; addLayout below gives it one.
    m_body = box::column(nullptr, QMargins(0, 0, 0, 0));
    inside->addLayout(m_body, 1);
    column->addWidget(card, 1);
    showTab();
    // The body exists before loading starts, and an empty id loads nothing.
    if (!m_id.isEmpty())
        m_c->lifetime().start(m_c->refreshData(m_id));
}

void WorkflowAnalysisScreenDesktop::selectTab(WfTab tab)
{
    m_tab = tab;
    // The enum's value is the strip's index, so both must keep the same order. Choosing the
    // current tab again still rebuilds its body.
    m_strip->setSelectedIndex(int(tab));
    showTab();
}

void WorkflowAnalysisScreenDesktop::showTab()
{
    // Null on the first call, from the constructor. Later the old body leaves the layout at once
    // but is deleted only back in the event loop, so code of its own still running stays valid.
    if (m_bodyWidget) {
        m_body->removeWidget(m_bodyWidget);
        m_bodyWidget->deleteLater();
    }
    // Each tab needs a case here, otherwise m_bodyWidget would keep pointing at the body just
    // given up for deletion.
    switch (m_tab) {
    case WfTab::dashboard:
        m_bodyWidget = new WfDashboardBody(m_c, this);
        break;
    case WfTab::lead:
        m_bodyWidget = new WfLeadBody(m_c, this);
        break;
    case WfTab::inspector:
        m_bodyWidget = new WfInspectorBody(m_c, this);
        break;
    case WfTab::canvas:
        m_bodyWidget = wfComingSoon(QStringLiteral("Canvas"), this);
        break;
    case WfTab::settings:
        // The new body starts on the stored sub-tab and reports changes back, so leaving for Lead
        // and returning restores the choice.
        m_bodyWidget = new WfSettingsBody(
            m_c, m_settingsSubTab, [this](WfSettingsSubTab t) { m_settingsSubTab = t; }, this);
        break;
    case WfTab::email:
        m_bodyWidget = new WfEmailBody(
            m_c, m_emailSubTab, [this](WfEmailSubTab t) { m_emailSubTab = t; }, this);
        break;
    }
    m_body->addWidget(m_bodyWidget, 1);
}
