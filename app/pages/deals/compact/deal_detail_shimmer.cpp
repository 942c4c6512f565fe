/*
 * Draws a placeholder in the rough shape of the deal page while the deal loads: title, values, a
 * button, three tabs, an activity box and rows of label and value. The whole layout is built once
 * in the constructor from fixed sizes and reads no deal data. The helpers above the constructor
 * supply the plain lines and the activity entries.
 */
#include "pages/deals/compact/deal_detail_shimmer.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kDealShimmerBase = tokens::kFooterShimmerBase;
constexpr tokens::Colour kDealShimmerHighlight = tokens::kFooterShimmerHighlight;
constexpr tokens::Colour kDealShimmerLine = tokens::kBorderGrey;
constexpr tokens::Colour kDealShimmerBlue = tokens::kBrandBlue;

// Only the height is fixed; the width comes from the layout, so the same helper serves as a
// full-width divider and as the marker under a tab.
QWidget* dealShimmerLine(QRgb color, int height)
{
    auto* w = new QWidget;
    w->setFixedHeight(height);
    dtFillBackground(w, QColor::fromRgba(color));
    return w;
}

// One entry of the activity box: the circle on its side, a header of two
// bars and a bubble holding a bar and a chip.
QLayout* dealShimmerEntry(bool right)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* circle = new ShimmerBox(36, 36, 18);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    // The stretch goes before the bars on a right-hand entry and after them on a left-hand one,
    // which pushes them to the entry's own side.
    if (right)
        head->addStretch(1);
    head->addWidget(new ShimmerBox(12, 80, 10));
    head->addWidget(new ShimmerBox(10, 100, 10));
    if (!right)
        head->addStretch(1);
    column->addLayout(head);
    DtCardLook look;
    look.border = QColor::fromRgba(kDealShimmerLine);
    look.radius = 10;
    auto* bubble = new DtPaintedCard(look);
    bubble->setMaximumWidth(250);
    auto* bv = box::column(bubble, { 10, 10, 10, 10 }, 8);
    bv->addWidget(new ShimmerBox(14, 160, 10));
    bv->addWidget(new ShimmerBox(12, 70, 10));
    column->addWidget(bubble, 0, right ? Qt::AlignRight : Qt::AlignLeft);
    // The two branches mirror each other: stretch, column, circle on the right, and circle,
    // column, stretch on the left. The top alignment keeps the circle level with the header bars,
    // not centred against the taller column.
    if (right) {
        row->addStretch(1);
        row->addLayout(column);
        row->addWidget(circle, 0, Qt::AlignTop);
    } else {
        row->addWidget(circle, 0, Qt::AlignTop);
        row->addLayout(column);
        row->addStretch(1);
    }
    // The widgets in this row have no parent yet; they get one when the caller adds the row to a
    // layout installed on a widget.
    return row;
}

} // namespace

DealDetailShimmer::DealDetailShimmer(QWidget* parent)
    : ShimmerPage(QColor::fromRgba(kDealShimmerBase), QColor::fromRgba(kDealShimmerHighlight), true, parent)
{
    setObjectName(QStringLiteral("dealDetailShimmer"));
    QVBoxLayout* v = shimmerColumn(QMargins(16, 12, 16, 12), 12);

    v->addWidget(new ShimmerBox(22, 160, 10), 0, Qt::AlignHCenter);
    auto* values = new QHBoxLayout;
    values->setSpacing(8);
    values->addStretch(1);
    for (double w : { 100.0, 110.0, 105.0 })
        values->addWidget(new ShimmerBox(14, w, 10));
    values->addStretch(1);
    v->addLayout(values);
    // This look is shared by the button here and the activity box further down.
    DtCardLook outline;
    outline.border = QColor::fromRgba(kDealShimmerLine);
    outline.radius = 10;
    auto* button = new DtPaintedCard(outline);
    button->setFixedSize(112, 40);
    v->addWidget(button, 0, Qt::AlignHCenter);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto* cell = new QWidget;
        cell->setFixedHeight(48);
        auto* cv = box::column(cell, { 0, 0, 0, 0 }, 0);
        cv->addStretch(1);
        cv->addWidget(new ShimmerBox(14, i == 0 ? 70 : i == 1 ? 75 : 90, 10), 0, Qt::AlignHCenter);
        cv->addStretch(1);
        // The first tab is drawn as the selected one. The others reserve the same 2 pixels, so the
        // bars in all three cells stay at the same height.
        if (i == 0)
            cv->addWidget(dealShimmerLine(kDealShimmerBlue, 2));
        else
            cv->addSpacing(2);
        tabs->addWidget(cell, 1);
    }
    v->addLayout(tabs);
    v->addWidget(dealShimmerLine(kDealShimmerLine, 1));

    v->addWidget(new ShimmerBox(18, 140, 10), 0, Qt::AlignLeft);
    auto* box = new DtPaintedCard(outline);
    // The box keeps this height whatever its entries need, and the stretch after them takes up the
    // rest, so they stay packed at the top.
    box->setFixedHeight(300);
    auto* bv = box::column(box, { 12, 12, 12, 12 }, 16);
    for (bool right : { false, true, false })
        bv->addLayout(dealShimmerEntry(right));
    bv->addStretch(1);
    v->addWidget(box);
    v->addWidget(dealShimmerLine(kDealShimmerLine, 1));

    v->addWidget(new ShimmerBox(18, 130, 10), 0, Qt::AlignLeft);
    // Each pair holds the sizes of a label bar and a value bar; the stretch between them pushes
    // the two to opposite edges.
    const QList<QPair<double, double>> pairs { { 90, 140 }, { 85, 135 }, { 95, 130 }, { 100, 110 } };
    for (const auto& [label, value] : pairs) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(new ShimmerBox(14, label, 10));
        pair->addStretch(1);
        pair->addWidget(new ShimmerBox(14, value, 10));
        v->addLayout(pair);
    }
    // Takes the spare height on a tall page, so the blocks above are not spread apart.
    v->addStretch(1);
}
