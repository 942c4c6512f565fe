/*
 * Stacks kTileCount copies of one tile skeleton in a column on the shimmer widget and puts that
 * widget in a scroll area. The base class ShimmerPage gets the base and highlight colours, while
 * each tile paints its own white card and border. Most sizes go through ScreenUtil.
 */
#include "pages/deals/compact/deals_list_shimmer.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using tokens::px;

constexpr tokens::Colour kDealTileBase = tokens::kFooterShimmerBase;
constexpr tokens::Colour kDealTileHighlight = tokens::kFooterShimmerHighlight;
constexpr tokens::Colour kDealTileBorder = tokens::kTileBorder; // slate at 15 %

// The card is returned without a parent; the caller's layout takes it over when the tile is added.
QWidget* dealTileSkeleton()
{
    DtCardLook look;
    look.fill = Qt::white;
    look.border = QColor::fromRgba(kDealTileBorder);
    look.radius = ScreenUtil::r(4);
    auto* card = new DtPaintedCard(look);
    card->setObjectName(QStringLiteral("dealTileSkeleton"));
    auto* v = box::column(card,
        { px(ScreenUtil::w(16)), px(ScreenUtil::h(10)), px(ScreenUtil::w(16) + ScreenUtil::w(12)),
            px(ScreenUtil::h(10)) },
        0);
    auto* top = new QHBoxLayout;
    top->setSpacing(px(ScreenUtil::w(12)));
    const double circle = ScreenUtil::sp(48);
    // A radius of 30 on a side of 48 is more than half the side (24), so the block comes out
    // round.
    top->addWidget(new ShimmerBox(circle, circle, ScreenUtil::sp(30)), 0, Qt::AlignTop);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(0);
    bars->addSpacing(px(ScreenUtil::h(8)));
    bars->addWidget(new ShimmerBox(18, ScreenUtil::w(220), 6));
    bars->addSpacing(px(ScreenUtil::h(8)));
    bars->addWidget(new ShimmerBox(14, ScreenUtil::w(200), 6));
    bars->addSpacing(px(ScreenUtil::h(8)));
    top->addLayout(bars);
    top->addStretch(1);
    v->addLayout(top);
    v->addSpacing(px(ScreenUtil::h(10)));
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(px(ScreenUtil::w(12)));
    // Equal stretches on both sides keep the pair of bars centred.
    bottom->addStretch(1);
    bottom->addWidget(new ShimmerBox(20, ScreenUtil::w(130), 6));
    bottom->addWidget(new ShimmerBox(20, ScreenUtil::w(130), 6));
    bottom->addStretch(1);
    v->addLayout(bottom);
    return card;
}

} // namespace

DealsListShimmer::DealsListShimmer(QWidget* parent)
    : ShimmerPage(QColor::fromRgba(kDealTileBase), QColor::fromRgba(kDealTileHighlight), false, parent)
{
    setObjectName(QStringLiteral("dealsListShimmer"));
    QScrollArea* scroll = shimmerScroll(this, false);
    auto* column = box::column(m_shimmer, { px(ScreenUtil::w(10)), 0, px(ScreenUtil::w(10)), 0 }, px(ScreenUtil::h(6)));
    for (int i = 0; i < kTileCount; ++i)
        column->addWidget(dealTileSkeleton());
    // Takes up the spare height, so the tiles keep their own height at the top of a tall page.
    column->addStretch(1);
    // Comes last because QScrollArea expects the widget's layout to be in place before setWidget.
    scroll->setWidget(m_shimmer);
}
