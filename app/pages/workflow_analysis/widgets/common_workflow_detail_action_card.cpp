/*
 * Lays out the statistics of one node in a framed column: a head with icon, name and badge, a
 * muted strip of counters, and a footer with success rate and average time. The constructor takes
 * its inputs by value and builds the card once. The counters come from buildStatCells and may be
 * replaced by the caller, while the footer is worked out from the raw counts. The node type
 * decides icon, colour and label, and whether there is a footer.
 */
#include "pages/workflow_analysis/widgets/common_workflow_detail_action_card.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Given cells replace the defaults entirely. A list that is given but empty counts as given, so
// the strip then has no cells.
QList<CommonWorkflowDetailActionCard::StatCell> CommonWorkflowDetailActionCard::buildStatCells(const Inputs& inputs)
{
    if (inputs.cells)
        return *inputs.cells;
    return { { tokens::color(tokens::kTextOnSurface), QStringLiteral("Total"), QString::number(inputs.total) },
        { tokens::color(tokens::kSuccessGreen), QStringLiteral("Success"), QString::number(inputs.success) },
        { tokens::color(tokens::kDestructiveRed), QStringLiteral("Errors"), QString::number(inputs.errors) } };
}

// A total of zero is not caught here; it goes to successRate as it is.
QString CommonWorkflowDetailActionCard::rateText(qint64 success, qint64 total)
{
    return QString::number(workflow_rules::successRate(success, total)) + QStringLiteral("% Success Rate");
}

namespace {

// The icon font turns the icon's name into its glyph, so the label's text is the plain name. In
// another font the name itself would appear as words.
QLabel* actionCardGlyph(const QString& name, int px, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(icons::font(px));
    l->setText(name);
    // HexArgb keeps the colour's alpha, which the default name() would drop.
    l->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name(QColor::HexArgb)));
    return l;
}

} // namespace

CommonWorkflowDetailActionCard::CommonWorkflowDetailActionCard(Inputs in, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowDetailActionCard"));
    // An accent recolours the icon and the badge; the counter cells keep their own colours.
    const QColor colour = in.accent.value_or(resolveColor(in.nodeType));
    m_badge = in.typeLabel.value_or(resolveLabel(in.nodeType));
    const auto [frame, column] = wf_ui::framedColumn(this, 8, QMargins(12, 12, 12, 12), 10);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(actionCardGlyph(resolveIcon(in.nodeType), 20, colour, frame));
    QLabel* name = wf_ui::text(in.name, 14, 600, tokens::kTextOnSurface, frame);
    name->setObjectName(QStringLiteral("actionCardName"));
    // The name gives way when space is short, so the badge keeps its full width.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(name, 1);
    auto* badge = new wf_ui::Pill(m_badge, colour, 0.08, frame);
    badge->setObjectName(QStringLiteral("actionCardBadge"));
    head->addWidget(badge);
    column->addLayout(head);

    auto* counters = new QWidget(frame);
    counters->setObjectName(QStringLiteral("actionCardCounters"));
    dtFillBackground(counters, tokens::color(tokens::kSurfaceMuted));
    auto* cells = box::row(counters, QMargins(8, 8, 8, 8));
    const auto list = buildStatCells(in);
    for (int i = 0; i < list.size(); ++i) {
        // Dividers stand between cells only: three cells get two, a single cell none.
        if (i > 0) {
            auto* divider = new QFrame(counters);
            divider->setObjectName(QStringLiteral("actionCardDivider"));
            divider->setFixedWidth(1);
            divider->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
            cells->addWidget(divider);
        }
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        // The text helper takes a token colour, so the cell's QColor is packed into its 32-bit
        // ARGB value.
        QLabel* value = wf_ui::text(list[i].value, 15, 700, tokens::Colour { list[i].colour.rgba() }, counters);
        value->setObjectName(QStringLiteral("actionCardCellValue"));
        cell->addWidget(value, 0, Qt::AlignHCenter);
        cell->addWidget(wf_ui::text(list[i].label, 11, 500, tokens::kSecondaryGrey, counters), 0, Qt::AlignHCenter);
        // Equal stretch shares the strip's width among the cells, however many there are.
        cells->addLayout(cell, 1);
    }
    column->addWidget(counters);

    // The pointer stays null for a "delay" node, and footerShown answers from that. The comparison
    // is case-sensitive, so "Delay" would still get a footer.
    if (showsFooter(in.nodeType)) {
        m_footer = new QWidget(frame);
        m_footer->setObjectName(QStringLiteral("actionCardFooter"));
        auto* row = box::row(m_footer, QMargins(0, 4, 0, 0));
        row->addWidget(
            actionCardGlyph(QStringLiteral("check_circle"), 16, tokens::color(tokens::kSuccessGreen), m_footer));
        // The rate uses success and total even when the caller supplied other cells, so those
        // counts must be filled in as well.
        QLabel* rate = wf_ui::text(rateText(in.success, in.total), 12, 600, tokens::kSuccessGreen, m_footer);
        rate->setObjectName(QStringLiteral("actionCardRate"));
        row->addWidget(rate);
        row->addStretch(1);
        const QString avg = workflow_rules::avgMsLabel(in.averageMs);
        // A blank average adds no label, and the rate then stands alone in the footer.
        if (!avg.trimmed().isEmpty()) {
            QLabel* a = wf_ui::text(avg, 12, 500, tokens::kSecondaryGrey, m_footer);
            a->setObjectName(QStringLiteral("actionCardAverage"));
            row->addWidget(a);
        }
        column->addWidget(m_footer);
    }
}
