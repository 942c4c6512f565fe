/*
 * Builds the fixed set of placeholder rows once, in the constructor, inside the column that the
 * shimmer page provides.
 */
#include "pages/linkedin/linkedin_leads_shimmer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

LinkedinLeadsShimmer::LinkedinLeadsShimmer(QWidget* parent)
    : ShimmerPage(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kShimmerHighlight), true, parent)
{
    setObjectName(QStringLiteral("linkedinLeadsShimmer"));
    QVBoxLayout* column = shimmerColumn(QMargins(16, 12, 16, 12), 12);
    for (int i = 0; i < kRows; ++i) {
        auto* row = new QWidget(m_shimmer);
        row->setObjectName(QStringLiteral("linkedinLeadsShimmerRow"));
        auto* line = box::row(row, { 0, 0, 0, 0 }, 12);
        // A radius of 20 on a 40 by 40 box makes a full circle.
        line->addWidget(new ShimmerBox(40, 40, 20, row));
        auto* bars = new QVBoxLayout;
        bars->setSpacing(8);
        // Without a width this bar fills the line, while the one below is 140 wide and held to the
        // left.
        bars->addWidget(new ShimmerBox(12, std::nullopt, 4, row));
        bars->addWidget(new ShimmerBox(10, 140, 4, row), 0, Qt::AlignLeft);
        line->addLayout(bars, 1);
        column->addWidget(row);
    }
    // Takes the spare height, so the rows stay together at the top.
    column->addStretch(1);
}
