#include "pages/workflow_analysis/desktop/wf_insp_node_list.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tap/on_tap.h"
#include "models/workflow/workflow_node_type.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

class NodeRow : public OnTap<QWidget> {
public:
    NodeRow(const NodeStat& node, bool selected, std::function<void()> onTap, QWidget* parent)
        : OnTap(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("wfInspNodeRow"));
        setProperty("selected", selected);
        setCursor(Qt::PointingHandCursor);
        QColor ground = tokens::color(tokens::kBrandBlue);
        ground.setAlphaF(0.06);
        dtFillBackground(this, selected ? ground : tokens::color(tokens::kWhite));
        auto* row = box::row(this, QMargins(12, 10, 12, 10), 10);
        row->addWidget(wf_ui::nodeTypeIcon(node.nodeType, node.actionType, this));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // A long name ends in "…" beside the figures, whole in its tooltip.
        QLabel* name = new ElidedLabel(node.label.isEmpty() ? QStringLiteral("Node") : node.label, 13, 600,
            selected ? tokens::kBrandBlue : tokens::kTextOnSurface, this);
        name->setObjectName(QStringLiteral("wfInspNodeName"));
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        texts->addWidget(name);
        QLabel* type = new ElidedLabel(workflow_rules::inspectorTypeLabel(node), 11, 400, tokens::kSecondaryGrey, this);
        type->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        texts->addWidget(type);
        row->addLayout(texts, 1);
        auto* figures = new QVBoxLayout;
        figures->setSpacing(2);
        figures->addWidget(
            wf_ui::text(QString::number(node.total), 13, 700, tokens::kTextOnSurface, this), 0, Qt::AlignRight);
        const QString outcome = WfInspNodeList::outcomeText(node);
        if (!outcome.isEmpty()) {
            QLabel* o = wf_ui::text(
                outcome, 11, 600, node.failed > 0 ? tokens::kDestructiveRed : tokens::kSuccessGreen, this);
            o->setObjectName(QStringLiteral("wfInspOutcome"));
            figures->addWidget(o, 0, Qt::AlignRight);
        }
        row->addLayout(figures);
    }
};

} // namespace

QString WfInspNodeList::outcomeText(const NodeStat& node)
{
    if (node.failed > 0)
        return QString::number(node.failed) + QStringLiteral(" fail");
    if (node.total < 1)
        return {};
    return QString::number(workflow_rules::successRate(node.success, node.total)) + QStringLiteral("% ok");
}

WfInspNodeList::WfInspNodeList(
    QList<NodeStat> nodes, QString selectedId, std::function<void(const NodeStat&)> onTap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfInspNodeList"));
    auto* outer = box::column(this, QMargins(0, 0, 0, 0), 8);
    outer->setContentsMargins(0, 4, 0, 0);
    QLabel* heading = wf_ui::text(QStringLiteral("NODES"), 11, 700, tokens::kSecondaryGrey, this);
    heading->setFont(dt::font(11, 700, 1.2));
    outer->addWidget(heading);
    auto* scroll = wf_ui::scrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = box::column(inner, QMargins(0, 0, 0, 0), 0);
    for (const NodeStat& n : nodes) {
        if (!m_rows.isEmpty()) {
            auto* line = new DtPaintedCard(DtCardLook { tokens::color(tokens::kShimmerRowLine) }, inner);
            line->setFixedHeight(1);
            column->addWidget(line);
        }
        auto* row = new NodeRow(
            n, n.nodeId == selectedId, [onTap, n] { onTap(n); }, inner);
        m_rows << row;
        column->addWidget(row);
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    outer->addWidget(scroll, 1);
}
