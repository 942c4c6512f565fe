/*
 * Holds two tabs that draw themselves from the first analytics entry: triggers as pairs of cards,
 * and actions as folding sections. Both clear their column and rebuild it when the loading flag or
 * the analytics change. The actions tab also rebuilds when one of its sections is folded, and so
 * keeps two things between rebuilds: the number of the open section and the widget with the
 * statistics of all nodes.
 */
#include "pages/workflow_analysis/compact/workflow_triggers_tab.h"

#include "pages/workflow_analysis/widgets/common_all_node_state.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/widgets/common_workflow_detail_action_card.h"
#include "pages/workflow_analysis/widgets/wf_expandable_section.h"
#include "pages/workflow_analysis/widgets/wf_trigger_cards.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void tabCentredText(QVBoxLayout* column, const QString& text, const char* name, QWidget* parent)
{
    QLabel* l = wf_ui::text(text, 14, 400, tokens::kSecondaryGrey, parent);
    l->setObjectName(QString::fromLatin1(name));
    column->addWidget(l, 1, Qt::AlignCenter);
}

void tabSpinner(QVBoxLayout* column, QWidget* parent)
{
    auto* spin = new QProgressBar(parent);
    spin->setRange(0, 0);
    spin->setTextVisible(false);
    spin->setFixedSize(80, 6);
    column->addWidget(spin, 1, Qt::AlignCenter);
}

// The background fill is turned off after setWidget() because that call turns it on. The scroll
// area takes ownership of inner.
QScrollArea* scrollOf(QWidget* inner, QWidget* parent)
{
    auto* scroll = wf_ui::scrollArea(parent);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    return scroll;
}

} // namespace

WorkflowTriggersTab::WorkflowTriggersTab(WorkflowAnalysisController* controller, QWidget* parent)
    : WfControllerBody(controller, QStringLiteral("workflowTriggersTab"), -1, parent)
{
    rebuildOnChanges(m_lifetime, [this] {
        m_c->isLoading();
        m_c->analytics();
    });
}

void WorkflowTriggersTab::rebuild()
{
    wf_ui::clear(m_column);
    if (m_c->isLoading.peek())
        return tabSpinner(m_column, this);
    // Two empty cases are told apart: no analytics at all here, and analytics without a trigger
    // below. This test also has to come before constFirst(), which needs an entry.
    if (m_c->analytics.peek().isEmpty())
        return tabCentredText(m_column, QStringLiteral("No trigger data available."), "triggersEmpty", this);
    const auto& stats = m_c->analytics.peek().constFirst().triggerStats;
    if (stats.isEmpty())
        return tabCentredText(m_column, QStringLiteral("No triggers configured."), "triggersNone", this);
    auto* inner = new QWidget;
    auto* c = box::column(inner, QMargins(14, 14, 14, 20), 10);
    for (const TriggerStat& t : stats) {
        c->addWidget(new WfTriggerStatCard(t, inner));
        c->addWidget(new WfTriggerActivityCard(t, inner));
        c->addSpacing(14);
    }
    c->addStretch(1);
    m_column->addWidget(scrollOf(inner, this), 1);
}

WorkflowActionsTab::WorkflowActionsTab(WorkflowAnalysisController* controller, QWidget* parent)
    : WfControllerBody(controller, QStringLiteral("workflowActionsTab"), -1, parent)
{
    // New data makes the kept section out of date. The pointer is dropped but the widget isn't
    // deleted here: it still sits in the old page, and as rebuild() no longer takes it out, it
    // goes when that page is cleared.
    rebuildOnChanges(m_lifetime, [this] {
        m_c->isLoading();
        m_c->analytics();
        m_allNodes = nullptr;
    });
}

void WorkflowActionsTab::rebuild()
{
    // This must come before the clearing, which would otherwise take the section away with the old
    // page. Until it gets a parent again, only m_allNodes leads to it.
    if (m_allNodes)
        m_allNodes->setParent(nullptr); // kept: it keeps its own fold
    wf_ui::clear(m_column);
    if (m_c->isLoading.peek())
        return tabSpinner(m_column, this);
    // The empty model stands in for missing analytics, so both that case and an entry without
    // nodes reach the same message. It is declared first because a may refer to it until the end
    // of the call.
    const WorkflowAnalyticsModel empty;
    const WorkflowAnalyticsModel& a = m_c->analytics.peek().isEmpty() ? empty : m_c->analytics.peek().constFirst();
    if (a.actionNodeStats.isEmpty() && a.delayStats.isEmpty() && a.nodeStats.isEmpty()) {
        // The section was detached above and has no parent to delete it. Deleting null is
        // harmless, and the reset keeps the next rebuild() from using a dead pointer.
        delete m_allNodes;
        m_allNodes = nullptr;
        return tabCentredText(m_column, QStringLiteral("No action nodes"), "actionsEmpty", this);
    }
    auto* inner = new QWidget;
    // The right side is narrower: the list's bar stands there, and the
    // cards with three figures need the phone's width.
    auto* c = box::column(inner, QMargins(12, 14, 8, 20), 8);
    // Numbers are given only to sections that are present. Without action nodes, DELAY NODES gets
    // 0 instead of 1, so m_expanded means a place on the page and not a fixed section.
    int index = 0;
    QPointer<WorkflowActionsTab> self(this);
    // At most one of these sections is open. If 0 is open and 1 gets opened, m_expanded becomes 1
    // and the rebuild draws 0 closed; closing the open one stores -1, which matches no section.
    const auto collapsible = [&](const QString& title, QList<QWidget*> cards) {
        const int mine = index++;
        auto* section = new WfExpandableSection(
            title, mine == m_expanded, false, std::move(cards),
            [self, mine](bool open) {
                if (!self)
                    return;
                self->m_expanded = open ? mine : -1;
                // The rebuild waits for the event loop because it removes the very section whose
                // callback is running now. The tab can go away in the meantime, hence the second
                // test of self.
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->rebuild();
                });
            },
            inner);
        // The name carries the fold state, as in "DELAY NODES_true", and changes with it.
        section->setObjectName(title + u'_' + (mine == m_expanded ? QStringLiteral("true") : QStringLiteral("false")));
        c->addWidget(section);
    };
    if (!a.actionNodeStats.isEmpty()) {
        QList<QWidget*> cards;
        for (const NodeStat& n : a.actionNodeStats)
            cards << new CommonWorkflowDetailActionCard(
                { n.label, n.nodeType, n.total, n.success, n.failed, n.avgMs, {}, {}, {} });
        collapsible(QStringLiteral("ACTION NODES"), cards);
    }
    if (!a.delayStats.isEmpty()) {
        QList<QWidget*> cards;
        for (const DelayNodeStat& d : a.delayStats) {
            CommonWorkflowDetailActionCard::Inputs in;
            in.name = d.label;
            in.nodeType = QStringLiteral("delay");
            in.total = d.total;
            in.success = d.success;
            in.typeLabel = d.delayLabel();
            in.accent = tokens::color(tokens::kDelayAccent);
            // A delay has its own three figures: Hit is the total, Waiting those still delayed,
            // and Resumed the successes.
            in.cells = QList<CommonWorkflowDetailActionCard::StatCell> {
                { tokens::color(tokens::kTextOnSurface), QStringLiteral("Hit"), QString::number(d.total) },
                { tokens::color(tokens::kWarningOrange), QStringLiteral("Waiting"), QString::number(d.delayed) },
                { tokens::color(tokens::kSuccessGreen), QStringLiteral("Resumed"), QString::number(d.success) }
            };
            cards << new CommonWorkflowDetailActionCard(in);
        }
        collapsible(QStringLiteral("DELAY NODES"), cards);
    }
    if (!a.nodeStats.isEmpty()) {
        // Made only when none is kept, which is the case after new data. A rebuild caused by
        // folding finds the old one and puts it back with its fold as it was.
        if (!m_allNodes) {
            QList<QWidget*> cards;
            // The action type stands in for an empty node type. The last figure is the success
            // rate: 3 of 8 gives 37.5, and a node that never ran gives 0 instead of a division by
            // zero.
            for (const NodeStat& n : a.nodeStats)
                cards << new CommonAllNodeState(n.label, n.nodeType.isEmpty() ? n.actionType : n.nodeType, int(n.total),
                    int(n.failed), n.total < 1 ? 0.0 : double(n.success) / double(n.total) * 100.0);
            // The callback is empty because this section takes no number and leaves m_expanded
            // alone, so it can be open beside one of the others.
            m_allNodes = new WfExpandableSection(QStringLiteral("ALL NODE STATS"), true, true, cards, [](bool) {});
            m_allNodes->setObjectName(QStringLiteral("ALL NODE STATS"));
        }
        // From here the new page owns the section, until the next rebuild() takes it out again.
        m_allNodes->setParent(inner);
        c->addWidget(m_allNodes);
    }
    c->addStretch(1);
    m_column->addWidget(scrollOf(inner, this), 1);
}
