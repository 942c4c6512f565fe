#include "pages/workflow_analysis/desktop/wf_insp_node_list.h"

#include "common_widgets/desktop/dt_painted_card.h"
#include "common_widgets/icons/material_icon.h"
#include "models/workflow/workflow_node_type.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

class NodeRow : public QWidget {
public:
    NodeRow(const NodeStat& node, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("wfInspNodeRow"));
        setProperty("selected", selected);
        setCursor(Qt::PointingHandCursor);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, selected ? tokens::color(tokens::kSelectedRow) : tokens::color(tokens::kWhite));
        setPalette(pal);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        auto* icon = new QLabel(this);
        icon->setFont(icons::font(18));
        icon->setText(WorkflowNodeType::resolveIcon(node.nodeType));
        icon->setStyleSheet(QStringLiteral("color:%1;").arg(WorkflowNodeType::resolveColor(node.nodeType).name()));
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* name = wf_ui::text(
            node.label.isEmpty() ? QStringLiteral("Node") : node.label, 13, 600, tokens::kTextOnSurface, this);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(name);
        QLabel* type = wf_ui::text(
            workflow_rules::inspectorTypeLabel(node) + QStringLiteral(" \u00b7 ") + QString::number(node.total), 11,
            400, tokens::kSecondaryGrey, this);
        type->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(type);
        row->addLayout(texts, 1);
        QLabel* outcome = wf_ui::text(WfInspNodeList::outcomeText(node), 12, 600,
            node.failed > 0 ? tokens::kDestructiveRed : tokens::kSuccessGreen, this);
        outcome->setObjectName(QStringLiteral("wfInspOutcome"));
        row->addWidget(outcome);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

QString WfInspNodeList::outcomeText(const NodeStat& node)
{
    if (node.failed > 0)
        return QString::number(node.failed) + QStringLiteral(" fail");
    return QString::number(workflow_rules::successRate(node.success, node.total)) + QStringLiteral("% ok");
}

WfInspNodeList::WfInspNodeList(
    QList<NodeStat> nodes, QString selectedId, std::function<void(const NodeStat&)> onTap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfInspNodeList"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    outer->addWidget(wf_ui::text(QStringLiteral("NODES"), 11, 700, tokens::kSecondaryGrey, this));
    auto* scroll = wf_ui::scrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const NodeStat& n : nodes) {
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
