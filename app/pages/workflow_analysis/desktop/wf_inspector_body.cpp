/*
 * Fills one row with the node list, a thin rule and the chosen node's panel, all made anew from
 * the controller's analytics and workflow detail on each rebuild. A click in the list or panel
 * only stores the new node or sub-tab and queues a rebuild, so m_selected, m_chosen and m_subTab
 * carry the choice from one set of widgets to the next.
 */
#include "pages/workflow_analysis/desktop/wf_inspector_body.h"

#include "common_widgets/layout/box_layouts.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/desktop/wf_insp_node_list.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

WfInspectorBody::WfInspectorBody(WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("wfInspectorBody"));
    m_row = box::row(this, QMargins(0, 0, 0, 0), 0);
    core::watch(m_lifetime, [this] {
        m_c->analytics();
        m_c->workflowDetail();
        rebuild();
    });
}

void WfInspectorBody::later()
{
    // Waits for the event loop because the callers run inside a click on the list or panel that
    // rebuild clears away. With this as the context object, the call is dropped if the body is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void WfInspectorBody::rebuild()
{
    wf_ui::clear(m_row);
    const auto& all = m_c->analytics.peek();
    if (all.isEmpty() || all.constFirst().nodeStats.isEmpty()) {
        QLabel* empty = wf_ui::text(QStringLiteral("No node data available."), 14, 400, tokens::kSecondaryGrey, this);
        empty->setObjectName(QStringLiteral("wfInspEmpty"));
        m_row->addWidget(empty, 1, Qt::AlignCenter);
        return;
    }
    const WorkflowAnalyticsModel& a = all.constFirst();
    const NodeStat* node = &a.nodeStats.constFirst();
    // Until a pick, the first node wins even if m_selected names another. After B is picked, data
    // holding just A and C falls back to A, and A's id then replaces B's below.
    if (m_chosen)
        for (const NodeStat& n : a.nodeStats)
            if (n.nodeId == m_selected) {
                node = &n;
                break;
            }
    m_selected = node->nodeId;
    auto* list = new WfInspNodeList(
        a.nodeStats, m_selected,
        [this](const NodeStat& n) {
            m_selected = n.nodeId;
            m_chosen = true;
            m_subTab = WfInspSubTab::errors;
            later();
        },
        this);
    list->setFixedWidth(280);
    m_row->addWidget(list);
    auto* rule = new QFrame(this);
    rule->setFixedWidth(1);
    rule->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
    m_row->addWidget(rule);
    m_row->addWidget(new WfInspPanel(
                         a, m_c->workflowDetail.peek(), *node, m_subTab,
                         [this](WfInspSubTab t) {
                             m_subTab = t;
                             later();
                         },
                         this),
        1);
}
