/*
 * Draws placeholder bars in the outline of the campaign page. The constructor puts a scroll area
 * in the page, moves the shimmering surface `m_shimmer` into it and stacks the cards on that
 * surface from the top down. The helpers add bars to a given column together with the gap below,
 * so their callers do no spacing of their own. The layout is not changed again after construction.
 */
#include "pages/campaigns/compact/campaign_detail_shimmer.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kCampaignShimmerBase = tokens::kFooterShimmerBase;
constexpr tokens::Colour kCampaignShimmerHighlight = tokens::kFooterShimmerHighlight;

// A white card with a light border around its bars.
class CampaignShimmerCard : public QWidget {
public:
    explicit CampaignShimmerCard(QWidget* parent)
        : QWidget(parent)
    {
        layout = box::column(this, { 14, 14, 14, 14 }, 0);
    }
    QVBoxLayout* layout;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 10, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
    }
};

// The bar is added flush left, so it keeps its own width instead of filling the column; `margin`
// is the gap below it.
void campaignShimmerLine(QVBoxLayout* into, double height, std::optional<double> width, int margin = 12)
{
    into->addWidget(new ShimmerBox(height, width, 4), 0, Qt::AlignLeft);
    into->addSpacing(margin);
}

// A 90 px bar stands for the label. The second has no width of its own and takes the rest of the
// row through its stretch.
void campaignShimmerKv(QVBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new ShimmerBox(12, 90.0, 4));
    row->addWidget(new ShimmerBox(12, std::nullopt, 4), 1);
    into->addLayout(row);
    into->addSpacing(12);
}

// Returns the card so that more can be added under its title bar: with `kvRows` 0 it holds the
// title alone, and the caller fills `layout` itself.
CampaignShimmerCard* campaignShimmerCard(QVBoxLayout* into, QWidget* parent, int kvRows)
{
    auto* card = new CampaignShimmerCard(parent);
    campaignShimmerLine(card->layout, 16, 120.0, 16);
    for (int i = 0; i < kvRows; ++i)
        campaignShimmerKv(card->layout);
    into->addWidget(card);
    into->addSpacing(12);
    return card;
}

} // namespace

CampaignDetailShimmer::CampaignDetailShimmer(QWidget* parent)
    : ShimmerPage(QColor::fromRgba(kCampaignShimmerBase), QColor::fromRgba(kCampaignShimmerHighlight), false, parent)
{
    setObjectName(QStringLiteral("campaignDetailShimmer"));
    QScrollArea* scroll = shimmerScroll(this, false);
    scroll->viewport()->setAutoFillBackground(false);
    m_shimmer->setParent(scroll);
    scroll->setWidget(m_shimmer);
    m_shimmer->setAutoFillBackground(false); // setWidget turned it on
    auto* column = box::column(m_shimmer, { 16, 16, 16, 16 }, 0);
    campaignShimmerLine(column, 24, 200.0, 16);
    // The line counts follow the loaded page, six in the basic card and three in the time span, so
    // a line added there needs one here to keep the cards from jumping in height.
    campaignShimmerCard(column, m_shimmer, 6);
    campaignShimmerCard(column, m_shimmer, 3);
    CampaignShimmerCard* overview = campaignShimmerCard(column, m_shimmer, 0);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    for (int i = 0; i < 4; ++i)
        tiles->addWidget(new ShimmerBox(56, std::nullopt, 8), 1);
    overview->layout->addLayout(tiles);
    // The row of tiles brings no gap of its own, unlike the lines the helpers add, so it is put in
    // by hand.
    overview->layout->addSpacing(12);
    for (int i = 0; i < 3; ++i)
        campaignShimmerKv(overview->layout);
    CampaignShimmerCard* recipients = campaignShimmerCard(column, m_shimmer, 0);
    recipients->setObjectName(QStringLiteral("campaignShimmerRecipients"));
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("campaignShimmerRecipient"));
        row->setSpacing(8);
        // The stretches 3, 2 and 2 are those of the first three cells of a real recipient row.
        row->addWidget(new ShimmerBox(12, std::nullopt, 4), 3);
        row->addWidget(new ShimmerBox(12, std::nullopt, 4), 2);
        row->addWidget(new ShimmerBox(12, std::nullopt, 4), 2);
        recipients->layout->addLayout(row);
        recipients->layout->addSpacing(12);
    }
    // Takes up the spare height, so the cards stay at the top and are not pulled apart on a tall
    // screen.
    column->addStretch(1);
}
