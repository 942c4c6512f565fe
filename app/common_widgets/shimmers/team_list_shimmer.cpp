/*
 * Nests the list in three layers: a scroll area fills the page, a plain widget inside it does the
 * centring, and the shimmer in that widget holds the rows. The shimmer starts without a parent and
 * is handed to the centring widget in the constructor. The rows come from teamShimmerRow, whose
 * sizes are scaled when they are made.
 */
#include "common_widgets/shimmers/team_list_shimmer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using tokens::px;

constexpr tokens::Colour kTeamShimmerBase = tokens::kLightGrey; // grey 300
constexpr tokens::Colour kTeamShimmerHighlight = tokens::kBadgeGrey; // grey 100

QWidget* teamShimmerRow()
{
    auto* row = new QWidget;
    auto* l = box::row(row, { 0, px(ScreenUtil::h(12)), 0, 0 }, 0);
    // The bottom padding sits in the two columns and the top padding in the row, so each row has
    // equal space above and below.
    auto* bars = box::column(nullptr, { 0, 0, 0, px(ScreenUtil::h(12)) }, px(ScreenUtil::h(12)));
    bars->addWidget(new ShimmerBox(ScreenUtil::h(18), ScreenUtil::w(200), 6), 0, Qt::AlignLeft);
    bars->addWidget(new ShimmerBox(ScreenUtil::h(14), ScreenUtil::w(160), 6), 0, Qt::AlignLeft);
    bars->addWidget(new ShimmerBox(ScreenUtil::h(12), ScreenUtil::w(220), 6), 0, Qt::AlignLeft);
    l->addLayout(bars, 1);
    auto* square = box::column(nullptr, { 0, 0, 0, px(ScreenUtil::h(12)) });
    square->addWidget(new ShimmerBox(12, 12.0, 3));
    // Keeps the small square at the top of the row, next to the first bar.
    square->addStretch();
    l->addLayout(square);
    return row;
}

} // namespace

TeamListShimmer::TeamListShimmer(int rowCount, QWidget* parent)
    : ShimmerPage(QColor::fromRgba(kTeamShimmerBase), QColor::fromRgba(kTeamShimmerHighlight), false, parent)
    , m_rowCount(rowCount)
{
    // `true` leaves the sideways scroll bar available for a view narrower than the rows.
    QScrollArea* scroll = shimmerScroll(this, true);

    auto* page = new QWidget;
    auto* centring = box::row(page, { 0, 0, 0, 0 });
    m_shimmer->setParent(page);
    m_shimmer->setMaximumWidth(px(ScreenUtil::w(402)));
    centring->addWidget(m_shimmer, 0, Qt::AlignHCenter | Qt::AlignTop);
    auto* column = box::column(m_shimmer, { px(ScreenUtil::w(16)), 0, px(ScreenUtil::w(16)), 0 }, 0);
    for (int i = 0; i < rowCount; ++i) {
        // A line goes before each row but the first: 8 rows get 7 lines. A count of 0 or less
        // gives an empty column.
        if (i > 0)
            column->addWidget(shimmerDivider(Qt::white));
        column->addWidget(teamShimmerRow());
    }
    column->addStretch();
    // The scroll area takes ownership of the page, and with it of the shimmer and its rows.
    scroll->setWidget(page);
}
