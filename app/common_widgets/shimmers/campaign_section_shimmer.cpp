/*
 * Builds the card's shapes once, in the constructor, and leaves the moving light to the shimmer
 * that holds them. The card itself is drawn apart from them: paintEvent paints the white rounded
 * box, and the one-pixel outer margin keeps the shimmer off its border.
 */
#include "common_widgets/shimmers/campaign_section_shimmer.h"

#include "common_widgets/desktop/dt_style.h"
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
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(m_shimmer);
    auto* row = new QHBoxLayout(m_shimmer);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    // A radius of half the 40-pixel side turns the square into a circle.
    row->addWidget(new ShimmerBox(40, 40.0, 20), 0, Qt::AlignTop);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(8);
    bars->addWidget(new ShimmerBox(14, 120.0, 4), 0, Qt::AlignLeft);
    bars->addWidget(new ShimmerBox(12, 200.0, 4), 0, Qt::AlignLeft);
    row->addLayout(bars, 1);
    // The circle's 40 plus two inner margins of 14 and two border pixels gives 70, so the card
    // cannot be squeezed into its contents.
    setMinimumHeight(70);
}

void CampaignSectionShimmer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, QRectF(rect()), 12, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
}
