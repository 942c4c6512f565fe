#include "pages/workflow_analysis/desktop/wf_settings_body.h"

#include "common_widgets/common_all_node_state/common_all_node_state.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/desktop/wf_coming_soon.h"
#include "pages/workflow_analysis/widgets/common_workflow_detail_action_card.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

WfSettingsBody::WfSettingsBody(WorkflowAnalysisController* controller, WfSettingsSubTab selected,
    std::function<void(WfSettingsSubTab)> onSubTab, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_selected(selected)
    , m_onSubTab(std::move(onSubTab))
{
    setObjectName(QStringLiteral("wfSettingsBody"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    core::watch(m_lifetime, [this] {
        m_c->analytics();
        rebuild();
    });
}

void WfSettingsBody::rebuild()
{
    wf_ui::clear(m_column);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    const QStringList names { QStringLiteral("Triggers"), QStringLiteral("Conditions"), QStringLiteral("Actions"),
        QStringLiteral("Progress") };
    for (int i = 0; i < names.size(); ++i) {
        auto* t = new DtSubTab(
            names[i], int(m_selected) == i,
            [this, i] {
                m_selected = WfSettingsSubTab(i);
                if (m_onSubTab)
                    m_onSubTab(m_selected);
                QTimer::singleShot(0, this, [this] { rebuild(); });
            },
            this);
        t->setObjectName(QStringLiteral("wfSettingsSubTab%1").arg(i));
        tabs->addWidget(t);
    }
    tabs->addStretch(1);
    m_column->addLayout(tabs);

    const auto& all = m_c->analytics.peek();
    const WorkflowAnalyticsModel empty;
    const WorkflowAnalyticsModel& a = all.isEmpty() ? empty : all.constFirst();
    if (m_selected == WfSettingsSubTab::conditions) {
        m_column->addWidget(wfComingSoon(QStringLiteral("Conditions"), this), 1);
        return;
    }
    auto* scroll = wf_ui::scrollArea(this);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("wfSettingsContent"));
    auto* c = new QVBoxLayout(inner);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(10);
    const auto heading
        = [&](const QString& t) { c->addWidget(wf_ui::text(t, 11, 700, tokens::kSecondaryGrey, inner)); };
    const auto note = [&](const QString& t) { c->addWidget(wf_ui::text(t, 13, 400, tokens::kSecondaryGrey, inner)); };
    switch (m_selected) {
    case WfSettingsSubTab::triggers:
        heading(QStringLiteral("TRIGGER ACTIVITY"));
        if (a.triggerStats.isEmpty())
            note(QStringLiteral("No triggers in this workflow."));
        for (const TriggerStat& t : a.triggerStats) {
            auto* card = wf_ui::card(inner, 8);
            auto* l = new QHBoxLayout(card);
            l->setContentsMargins(14, 12, 14, 12);
            l->addWidget(wf_ui::text(t.label.isEmpty() ? QStringLiteral("Trigger") : t.label, 14, 600,
                             tokens::kTextOnSurface, card),
                1);
            l->addWidget(wf_ui::text(
                QStringLiteral("7d: %1   30d: %2   Total: %3").arg(t.fires7d).arg(t.fires30d).arg(t.totalFires), 12,
                500, tokens::kSecondaryGrey, card));
            c->addWidget(card);
        }
        break;
    case WfSettingsSubTab::actions:
        heading(QStringLiteral("ACTION NODES"));
        for (const NodeStat& n : a.actionNodeStats)
            c->addWidget(new CommonWorkflowDetailActionCard(
                { n.label, n.nodeType, n.total, n.success, n.failed, n.avgMs, {}, {}, {} }, inner));
        heading(QStringLiteral("ALL NODE STATS"));
        for (const NodeStat& n : a.nodeStats)
            c->addWidget(new CommonAllNodeState(n.label, n.nodeType.isEmpty() ? n.actionType : n.nodeType, int(n.total),
                int(n.failed), n.total < 1 ? 0.0 : double(n.success) / double(n.total) * 100.0, inner));
        break;
    case WfSettingsSubTab::progress:
        if (a.nodeStats.isEmpty())
            note(QStringLiteral("No node progress data yet."));
        for (const NodeStat& n : a.nodeStats) {
            auto* row = new QHBoxLayout;
            QLabel* name = wf_ui::text(
                n.label.isEmpty() ? QStringLiteral("Node") : n.label, 13, 500, tokens::kTextOnSurface, inner);
            name->setFixedWidth(220);
            row->addWidget(name);
            auto* bar = new QProgressBar(inner);
            bar->setRange(0, 100);
            bar->setValue(workflow_rules::successRate(n.success, n.total));
            bar->setFormat(QStringLiteral("%p%"));
            row->addWidget(bar, 1);
            c->addLayout(row);
        }
        break;
    case WfSettingsSubTab::conditions:
        break;
    }
    c->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    m_column->addWidget(scroll, 1);
}
