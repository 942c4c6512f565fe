#include "pages/workflow_analysis/desktop/wf_insp_panel.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "models/workflow/workflow_node_type.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/design_tokens.h"
#include "utils/markup_text.h"
#include "utils/locale_format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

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

QString WfInspPanel::runDetail(const RecentRun& run, const NodeStat& node)
{
    for (const RunStep& s : run.steps)
        if (s.nodeLabel == node.label) {
            if (s.error && !s.error->isEmpty())
                return *s.error;
            break;
        }
    if (!run.triggerEvent.isEmpty())
        return run.triggerEvent;
    if (!run.error.isEmpty())
        return run.error;
    return QStringLiteral("\u2014");
}

QString WfInspPanel::runStatus(const RecentRun& run, const NodeStat& node)
{
    for (const RunStep& s : run.steps)
        if (s.nodeLabel == node.label)
            return s.status;
    return run.status;
}

WfInspPanel::Badge WfInspPanel::runBadge(const QString& status)
{
    const QString s = status.toLower();
    if (s == u"success" || s == u"completed")
        return { QStringLiteral("Success"), tokens::kSuccessGreen, tokens::kChipGreenFill };
    if (s == u"failed" || s == u"error")
        return { QStringLiteral("Failed"), tokens::kDestructiveRed, tokens::kErrorCardBorder };
    if (s == u"skipped")
        return { QStringLiteral("Skipped"), tokens::kSecondaryGrey, tokens::kBrainBubbleGrey };
    if (s == u"running")
        return { QStringLiteral("Running"), tokens::kBrandBlueDeep, tokens::kChipBlueFill };
    return { status.isEmpty() ? QStringLiteral("\u2014") : status, tokens::kSecondaryGrey, tokens::kBrainBubbleGrey };
}

QString WfInspPanel::failures(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" failure") : QStringLiteral(" failures"));
}

QList<WfInspPanel::CfgSection> WfInspPanel::configSections(
    const std::optional<WorkflowNode>& config, const NodeStat& node)
{
    QList<CfgSection> out;
    CfgSection identity { QStringLiteral("Identity"),
        { { QStringLiteral("Node Type"), node.nodeType }, { QStringLiteral("ID"), node.nodeId },
            { QStringLiteral("Label"), node.label } } };
    if (config && config->description && !config->description->isEmpty())
        identity.rows << std::pair { QStringLiteral("Description"), *config->description };
    out << identity;
    if (!config)
        return out;
    const QString event = config->triggerEvent.value_or(QString());
    const QString model = config->triggerModel.value_or(QString());
    if (!event.isEmpty() || !model.isEmpty()) {
        CfgSection trigger { QStringLiteral("Trigger"), {} };
        if (!event.isEmpty())
            trigger.rows << std::pair { QStringLiteral("Event"), event };
        if (!model.isEmpty())
            trigger.rows << std::pair { QStringLiteral("Model"), model };
        out << trigger;
    }
    if (config->actionType && !config->actionType->isEmpty())
        out << CfgSection { QStringLiteral("Action"), { { QStringLiteral("Action Type"), *config->actionType } } };
    if (config->delayAmount) {
        CfgSection delay { QStringLiteral("Delay"),
            { { QStringLiteral("Amount"), QString::number(*config->delayAmount) } } };
        if (config->delayUnit && !config->delayUnit->isEmpty())
            delay.rows << std::pair { QStringLiteral("Unit"), *config->delayUnit };
        delay.rows << std::pair { QStringLiteral("Type"), config->delayType };
        out << delay;
    }
    out << CfgSection { QStringLiteral("Canvas Position"),
        { { QStringLiteral("X"), QString::number(config->posX, 'f', 1) },
            { QStringLiteral("Y"), QString::number(config->posY, 'f', 1) } } };
    return out;
}

namespace {

QLabel* spaced(const QString& t, QWidget* parent)
{
    QLabel* l = wf_ui::text(t, 11, 700, tokens::kSecondaryGrey, parent);
    l->setFont(dt::font(11, 700, 1.0));
    return l;
}

QWidget* kpiTile(const QString& caption, const QString& value, tokens::Colour colour, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("wfKpiTile"));
    auto* c = box::column(w, QMargins(0, 4, 0, 4), 2);
    QLabel* v = wf_ui::text(value, 20, 700, colour, w);
    v->setObjectName(QStringLiteral("wfKpiValue"));
    c->addWidget(v, 0, Qt::AlignHCenter);
    c->addWidget(wf_ui::text(caption, 11, 400, tokens::kSecondaryGrey, w), 0, Qt::AlignHCenter);
    return w;
}

QWidget* kpiDivider(QWidget* parent)
{
    auto* line = new DtPaintedCard(DtCardLook { tokens::color(tokens::kBorderGrey) }, parent);
    line->setFixedSize(1, 36);
    return line;
}

QWidget* centredNote(const QString& text, QWidget* parent, const QString& icon = {})
{
    auto* w = new QWidget(parent);
    auto* c = new QVBoxLayout(w);
    c->addStretch(1);
    if (!icon.isEmpty())
        c->addWidget(new MaterialIcon(icon, 36, tokens::color(tokens::kPositiveGreen), w), 0, Qt::AlignHCenter);
    QLabel* l = wf_ui::text(text, 13, 400, tokens::kSecondaryGrey, w);
    l->setObjectName(QStringLiteral("wfInspEmpty"));
    c->addWidget(l, 0, Qt::AlignHCenter);
    c->addStretch(1);
    return w;
}

} // namespace

WfInspPanel::WfInspPanel(const WorkflowAnalyticsModel& analytics, const std::optional<WorkflowDetailModel>& detail,
    const NodeStat& node, WfInspSubTab subTab, std::function<void(WfInspSubTab)> onSubTab, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfInspPanel"));
    auto* column = box::column(this, QMargins(20, 4, 0, 0), 14);

    // Header: the type chip and the short id, then the label.
    const auto look = WorkflowNodeType::statLook(node.nodeType, node.actionType);
    auto* idRow = new QHBoxLayout;
    idRow->setSpacing(8);
    idRow->addWidget(wf_ui::tag(look.label, look.ground, look.iconColour, 10, 11, this));
    QLabel* id = wf_ui::text(u'#' + workflow_rules::shortId(node.nodeId), 12, 400, tokens::kSecondaryGrey, this);
    id->setObjectName(QStringLiteral("wfInspId"));
    idRow->addWidget(id);
    idRow->addStretch(1);
    column->addLayout(idRow);
    QLabel* title = wf_ui::text(
        node.label.isEmpty() ? QStringLiteral("Unnamed Node") : node.label, 20, 700, tokens::kTextOnSurface, this);
    title->setObjectName(QStringLiteral("wfInspTitle"));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(title);

    DtPaintedCard* kpis = wf_ui::card(this, 10);
    kpis->setObjectName(QStringLiteral("wfInspKpis"));
    auto* figures = box::row(kpis, QMargins(8, 10, 8, 10), 0);
    const QList<std::tuple<QString, QString, tokens::Colour>> tiles {
        { QStringLiteral("Executions"), QString::number(node.total), tokens::kTextOnSurface },
        { QStringLiteral("Success"), workflow_rules::shareOneDecimal(node.success, node.total), tokens::kSuccessGreen },
        { QStringLiteral("Failure"), workflow_rules::shareOneDecimal(node.failed, node.total),
            node.failed >= 1 ? tokens::kDestructiveRed : tokens::kTextOnSurface },
        { QStringLiteral("Skipped"), QString::number(node.skipped), tokens::kTextOnSurface },
        { QStringLiteral("Avg Duration"), workflow_rules::inspectorAverage(node.avgMs), tokens::kTextOnSurface },
    };
    for (int i = 0; i < tiles.size(); ++i) {
        if (i > 0)
            figures->addWidget(kpiDivider(kpis), 0, Qt::AlignVCenter);
        const auto& [caption, value, colour] = tiles[i];
        figures->addWidget(kpiTile(caption, value, colour, kpis), 1);
    }
    column->addWidget(kpis);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(20);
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

    const auto addScrolling = [&](const std::function<void(QWidget*, QVBoxLayout*)>& fill) {
        auto* scroll = wf_ui::scrollArea(this);
        auto* body = new QWidget(scroll);
        body->setObjectName(QStringLiteral("wfInspBody"));
        auto* lines = box::column(body, QMargins(0, 0, 6, 12), 10);
        fill(body, lines);
        lines->addStretch(1);
        scroll->setWidget(body);
        body->setAutoFillBackground(false); // the scroll area turns it on
        column->addWidget(scroll, 1);
    };
    switch (subTab) {
    case WfInspSubTab::errors: {
        const auto errors = errorsOf(analytics, node);
        if (errors.isEmpty()) {
            column->addWidget(
                centredNote(QStringLiteral("No errors for this node"), this, QStringLiteral("check_circle_outline")),
                1);
            break;
        }
        addScrolling([&](QWidget* body, QVBoxLayout* lines) {
            for (const FailedNode& f : errors) {
                DtPaintedCard* c
                    = wf_ui::stripCard(body, tokens::kWhite, tokens::kErrorCardBorder, tokens::kNoStrip, 8);
                c->setObjectName(QStringLiteral("wfInspError"));
                auto* l = box::row(c, QMargins(12, 10, 12, 10), 10);
                l->addWidget(
                    new MaterialIcon(QStringLiteral("error_outline"), 18, tokens::color(tokens::kDestructiveRed), c), 0,
                    Qt::AlignTop);
                QLabel* e = wf_ui::text(
                    f.lastError.isEmpty() ? QStringLiteral("Unknown error") : markup_text::plain(f.lastError), 12, 400,
                    tokens::kTextOnSurface, c);
                e->setWordWrap(true);
                l->addWidget(e, 1);
                auto* count
                    = wf_ui::tag(failures(f.failCount), tokens::kErrorCardBorder, tokens::kDestructiveRed, 10, 11, c);
                count->setObjectName(QStringLiteral("wfInspFailures"));
                l->addWidget(count, 0, Qt::AlignTop);
                lines->addWidget(c);
            }
        });
        break;
    }
    case WfInspSubTab::recentRuns: {
        const auto runs = runsOf(analytics, node);
        if (runs.isEmpty()) {
            column->addWidget(centredNote(QStringLiteral("No recent runs for this node"), this), 1);
            break;
        }
        addScrolling([&](QWidget* body, QVBoxLayout* lines) {
            lines->setSpacing(0);
            for (int i = 0; i < runs.size(); ++i) {
                const RecentRun& r = runs[i];
                if (i > 0) {
                    auto* line = new DtPaintedCard(DtCardLook { tokens::color(tokens::kShimmerRowLine) }, body);
                    line->setFixedHeight(1);
                    lines->addWidget(line);
                }
                auto* rowWidget = new QWidget(body);
                rowWidget->setObjectName(QStringLiteral("wfInspRun"));
                auto* row = box::row(rowWidget, QMargins(4, 10, 4, 10), 12);
                QLabel* idText
                    = wf_ui::text(u'#' + workflow_rules::shortId(r.id), 12, 600, tokens::kTextOnSurface, rowWidget);
                idText->setFixedWidth(84);
                row->addWidget(idText);
                QLabel* detailText = wf_ui::text(runDetail(r, node), 12, 400, tokens::kTextBody, rowWidget);
                detailText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                row->addWidget(detailText, 1);
                if (r.startedAt)
                    row->addWidget(wf_ui::text(locale_format::formatShort(*r.startedAt, u"MMM d, HH:mm"), 11, 400,
                        tokens::kSecondaryGrey, rowWidget));
                const Badge b = runBadge(runStatus(r, node));
                auto* badge = wf_ui::tag(b.label, b.ground, b.text, 10, 11, rowWidget);
                badge->setObjectName(QStringLiteral("wfInspRunBadge"));
                row->addWidget(badge);
                lines->addWidget(rowWidget);
            }
        });
        break;
    }
    case WfInspSubTab::configuration: {
        const auto sections = configSections(configurationOf(detail, node), node);
        addScrolling([&](QWidget* body, QVBoxLayout* lines) {
            lines->setSpacing(14);
            for (const CfgSection& section : sections) {
                DtPaintedCard* c = wf_ui::card(body, 10);
                c->setObjectName(QStringLiteral("wfCfgSection"));
                auto* l = box::column(c, QMargins(16, 12, 16, 12), 8);
                l->addWidget(spaced(section.title.toUpper(), c));
                auto* rule = new DtPaintedCard(DtCardLook { tokens::color(tokens::kShimmerRowLine) }, c);
                rule->setFixedHeight(1);
                l->addWidget(rule);
                for (const auto& [caption, value] : section.rows) {
                    auto* row = new QHBoxLayout;
                    QLabel* cap = wf_ui::text(caption, 12, 400, tokens::kSecondaryGrey, c);
                    cap->setFixedWidth(120);
                    row->addWidget(cap, 0, Qt::AlignTop);
                    QLabel* v = wf_ui::text(
                        value.isEmpty() ? QStringLiteral("\u2014") : value, 12, 600, tokens::kTextOnSurface, c);
                    v->setObjectName(QStringLiteral("wfCfgValue"));
                    v->setWordWrap(true);
                    row->addWidget(v, 1);
                    l->addLayout(row);
                }
                lines->addWidget(c);
            }
        });
        break;
    }
    }
}
