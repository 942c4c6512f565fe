/*
 * Draws a placeholder card whose white box and border come from its own paintEvent, while the
 * ShimmerPage's shimmer widget holds the shapes laid out on top.
 */
#include "pages/campaigns/compact/campaign_section_shimmer.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

CampaignSectionShimmer::CampaignSectionShimmer(QWidget* parent)
    : ShimmerPage(
        QColor::fromRgba(tokens::kFooterShimmerBase), QColor::fromRgba(tokens::kFooterShimmerHighlight), true, parent)
{
    setObjectName(QStringLiteral("campaignSectionShimmer"));
    // One pixel on each side keeps the shimmer off the border that paintEvent draws at the edge.
    auto* outer = box::column(this, { 1, 1, 1, 1 });
    outer->addWidget(m_shimmer);
    auto* row = box::row(m_shimmer, { 14, 14, 14, 14 }, 12);
    // Radius 20 is half the 40-pixel side, so the square becomes a circle.
    row->addWidget(new ShimmerBox(40, 40.0, 20), 0, Qt::AlignTop);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(8);
    bars->addWidget(new ShimmerBox(14, 120.0, 4), 0, Qt::AlignLeft);
    bars->addWidget(new ShimmerBox(12, 200.0, 4), 0, Qt::AlignLeft);
    row->addLayout(bars, 1);
    setMinimumHeight(70);
}

void CampaignSectionShimmer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, QRectF(rect()), 12, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
}
