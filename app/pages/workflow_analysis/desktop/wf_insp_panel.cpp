#include "pages/workflow_analysis/desktop/wf_insp_panel.h"

#include "common_widgets/desktop/dt_sub_tab.h"
#include "models/workflow/workflow_node_type.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/value_formatters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

QList<FailedNode> WfInspPanel::errorsOf(const WorkflowAnalyticsModel& analytics, const NodeStat& node)
{
    QList<FailedNode> out;
    for (const FailedNode& f : analytics.topFailedNodes)
        if (f.nodeId == node.nodeId)
            out << f;
    return out;
}

QList<RecentRun> WfInspPanel::runsOf(const WorkflowAnalyticsModel& analytics, const NodeStat& node)
{
    QList<RecentRun> out;
    for (const RecentRun& r : analytics.recentRuns)
        if (std::any_of(r.steps.begin(), r.steps.end(), [&](const RunStep& s) { return s.nodeLabel == node.label; }))
            out << r;
    return out;
}

std::optional<WorkflowNode> WfInspPanel::configurationOf(
    const std::optional<WorkflowDetailModel>& detail, const NodeStat& node)
{
    if (!detail)
        return std::nullopt;
    for (const WorkflowNode& n : detail->nodes)
        if (n.id == node.nodeId)
            return n;
    return std::nullopt;
}

namespace {

QWidget* figure(const QString& caption, const QString& value, tokens::Colour colour, QWidget* parent)
{
    auto* box = wf_ui::card(parent, 8);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(wf_ui::text(caption, 11, 500, tokens::kSecondaryGrey, box));
    column->addWidget(wf_ui::text(value, 18, 700, colour, box));
    return box;
}

void addLine(QVBoxLayout* column, const QString& caption, const QString& value, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(wf_ui::text(caption, 12, 500, tokens::kSecondaryGrey, parent));
    QLabel* v
        = wf_ui::text(value.isEmpty() ? QStringLiteral("\u2014") : value, 12, 500, tokens::kTextOnSurface, parent);
    v->setWordWrap(true);
    row->addWidget(v, 1);
    column->addLayout(row);
}

} // namespace

WfInspPanel::WfInspPanel(const WorkflowAnalyticsModel& analytics, const std::optional<WorkflowDetailModel>& detail,
    const NodeStat& node, WfInspSubTab subTab, std::function<void(WfInspSubTab)> onSubTab, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfInspPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 0, 0);
    column->setSpacing(14);
    QLabel* title = wf_ui::text(
        node.label.isEmpty() ? QStringLiteral("Node") : node.label, 17, 700, tokens::kTextOnSurface, this);
    title->setObjectName(QStringLiteral("wfInspTitle"));
    column->addWidget(title);
    column->addWidget(
        wf_ui::text(WorkflowNodeType::resolveLabel(node.nodeType), 12, 500, tokens::kSecondaryGrey, this));

    auto* figures = new QHBoxLayout;
    figures->setSpacing(10);
    const QString avg = workflow_rules::avgMsLabel(node.avgMs);
    figures->addWidget(figure(QStringLiteral("Executions"), QString::number(node.total), tokens::kTextOnSurface, this));
    figures->addWidget(figure(QStringLiteral("Success"), QString::number(node.success), tokens::kSuccessGreen, this));
    figures->addWidget(figure(QStringLiteral("Failure"), QString::number(node.failed), tokens::kDestructiveRed, this));
    figures->addWidget(figure(QStringLiteral("Skipped"), QString::number(node.skipped), tokens::kSecondaryGrey, this));
    figures->addWidget(figure(QStringLiteral("Avg Duration"), avg.isEmpty() ? QStringLiteral("\u2014") : avg.mid(4),
        tokens::kTextOnSurface, this));
    column->addLayout(figures);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    const QStringList names { QStringLiteral("Errors"), QStringLiteral("Recent Runs"),
        QStringLiteral("Configuration") };
    for (int i = 0; i < names.size(); ++i) {
        auto* t = new DtSubTab(
            names[i], int(subTab) == i, [onSubTab, i] { onSubTab(WfInspSubTab(i)); }, this);
        t->setObjectName(QStringLiteral("wfInspSubTab%1").arg(i));
        tabs->addWidget(t);
    }
    tabs->addStretch(1);
    column->addLayout(tabs);

    auto* scroll = wf_ui::scrollArea(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("wfInspBody"));
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    switch (subTab) {
    case WfInspSubTab::errors: {
        const auto errors = errorsOf(analytics, node);
        if (errors.isEmpty())
            lines->addWidget(
                wf_ui::text(QStringLiteral("No errors for this node"), 13, 400, tokens::kSecondaryGrey, body));
        for (const FailedNode& f : errors) {
            auto* c = wf_ui::card(body, 8);
            auto* l = new QVBoxLayout(c);
            l->setContentsMargins(12, 10, 12, 10);
            l->addWidget(wf_ui::text(
                QString::number(f.failCount) + QStringLiteral(" failures"), 13, 600, tokens::kDestructiveRed, c));
            QLabel* e = wf_ui::text(f.lastError, 12, 400, tokens::kTextBody, c);
            e->setWordWrap(true);
            l->addWidget(e);
            lines->addWidget(c);
        }
        break;
    }
    case WfInspSubTab::recentRuns: {
        const auto runs = runsOf(analytics, node);
        if (runs.isEmpty())
            lines->addWidget(
                wf_ui::text(QStringLiteral("No recent runs for this node"), 13, 400, tokens::kSecondaryGrey, body));
        for (const RecentRun& r : runs) {
            QString status;
            for (const RunStep& s : r.steps)
                if (s.nodeLabel == node.label)
                    status = s.status;
            addLine(lines, r.id,
                workflow_rules::capitalised(status)
                    + (r.startedAt ? QStringLiteral("  \u2022  ") + DateFormatting::toReadableDateFormat(*r.startedAt)
                                   : QString()),
                body);
        }
        break;
    }
    case WfInspSubTab::configuration: {
        const auto config = configurationOf(detail, node);
        if (!config) {
            lines->addWidget(
                wf_ui::text(QStringLiteral("No configuration for this node"), 13, 400, tokens::kSecondaryGrey, body));
            break;
        }
        addLine(lines, QStringLiteral("ID"), config->id, body);
        addLine(lines, QStringLiteral("Type"), config->nodeType, body);
        addLine(lines, QStringLiteral("Label"), config->label, body);
        addLine(lines, QStringLiteral("Description"), config->description.value_or(QString()), body);
        addLine(lines, QStringLiteral("Trigger"),
            config->triggerModel.value_or(QString()) + QStringLiteral(" ") + config->triggerEvent.value_or(QString()),
            body);
        addLine(lines, QStringLiteral("Action"), config->actionType.value_or(QString()), body);
        addLine(lines, QStringLiteral("Delay"),
            config->delayAmount ? QString::number(*config->delayAmount) + u' ' + config->delayUnit.value_or(QString())
                                : QString(),
            body);
        addLine(lines, QStringLiteral("Position"),
            QString::number(config->posX) + QStringLiteral(", ") + QString::number(config->posY), body);
        break;
    }
    }
    lines->addStretch(1);
    scroll->setWidget(body);
    body->setAutoFillBackground(false); // the scroll area turns it on
    column->addWidget(scroll, 1);
}
