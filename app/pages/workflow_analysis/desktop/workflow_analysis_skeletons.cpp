/*
 * Draws the loading placeholders as shimmering bars of fixed sizes. The header is one shimmer laid
 * out in a row; the dashboard is a scrolling column of tiles and panels, each with a shimmer of
 * its own. The tiles sit in no layout: the constructor only creates them, and each resize event
 * has placeTiles set their positions and then the height of the row that holds them, so the column
 * below moves down when they wrap.
 */
#include "pages/workflow_analysis/desktop/workflow_analysis_skeletons.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/desktop/shimmer_base.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

Shimmer* shimmerWrap(QWidget* parent)
{
    return new Shimmer(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kShimmerHighlight), parent);
}

QWidget* skeletonFixed(ShimmerBox* box, double width)
{
    // A fixed width stops the layout from stretching the bar. The chart block and the list rows
    // below skip this helper, so no fixed width is set on them here.
    box->setFixedWidth(int(width));
    return box;
}

// A shimmer's bars in one column, without margins or spacing.
QVBoxLayout* barColumn(Shimmer* shimmer)
{
    auto* column = box::column(shimmer, { 0, 0, 0, 0 }, 0);
    return column;
}

// A panel's bars: its title `titleWidth` wide, then `gap`; the caller adds
// the body's.
QVBoxLayout* panelBars(Shimmer* shimmer, int titleWidth, int gap)
{
    QVBoxLayout* bars = barColumn(shimmer);
    bars->addWidget(skeletonFixed(shimmerBox(10, titleWidth), titleWidth));
    bars->addSpacing(gap);
    return bars;
}

} // namespace

WorkflowAnalysisHeaderSkeleton::WorkflowAnalysisHeaderSkeleton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowAnalysisHeaderSkeleton"));
    auto* outer = box::column(this, { 0, 0, 0, 0 });
    Shimmer* shimmer = shimmerWrap(this);
    outer->addWidget(shimmer);
    auto* row = box::row(shimmer, { 0, 0, 0, 0 }, 16);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(skeletonFixed(shimmerBox(18, 240), 240));
    auto* pills = new QHBoxLayout;
    pills->setSpacing(10);
    pills->addWidget(skeletonFixed(shimmerBox(16, 50, 10), 50));
    pills->addWidget(skeletonFixed(shimmerBox(12, 120), 120));
    pills->addStretch(1);
    left->addLayout(pills);
    // The stretch gives the title side the spare width and so pushes the two button bars to the
    // right edge.
    row->addLayout(left, 1);
    row->addWidget(skeletonFixed(shimmerBox(38, 92), 92));
    row->addWidget(skeletonFixed(shimmerBox(40, 82), 82));
}

// An available width of 1472 gives (1472 - 72) / 7 = 200. At 760 the share would be about 98, so
// the minimum of 140 applies and the tiles have to wrap; at 2000 it would be about 275 and is held
// at 240.
double WorkflowAnalysisDashboardSkeleton::tileWidth(double available)
{
    return std::clamp((available - 72.0) / 7.0, 140.0, 240.0);
}

WorkflowAnalysisDashboardSkeleton::WorkflowAnalysisDashboardSkeleton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowAnalysisDashboardSkeleton"));
    auto* outer = box::column(this, { 0, 0, 0, 0 });
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* inner = new QWidget;
    auto* column = box::column(inner, { 20, 16, 20, 24 }, 20);

    // 1. Seven tiles, placed by hand so that they wrap at the minimum width.
    m_tileRow = new QWidget(inner);
    // The tiles are children of m_tileRow but are added to no layout, so they have no useful
    // geometry until placeTiles runs. m_tiles keeps them in display order.
    for (int i = 0; i < 7; ++i) {
        auto* tile = new DecoratedBox(shimmerCardDecoration(), m_tileRow);
        tile->setPadding(QMargins(13, 14, 14, 14));
        Shimmer* s = shimmerWrap(nullptr);
        QVBoxLayout* bars = barColumn(s);
        bars->addWidget(skeletonFixed(shimmerBox(10, 70), 70));
        bars->addSpacing(10);
        bars->addWidget(skeletonFixed(shimmerBox(22, 90), 90));
        bars->addSpacing(8);
        bars->addWidget(skeletonFixed(shimmerBox(10, 50), 50));
        tile->setContent(s);
        m_tiles << tile;
    }
    column->addWidget(m_tileRow);

    // 2. The trend panel.
    {
        Shimmer* s = shimmerWrap(nullptr);
        QVBoxLayout* c = panelBars(s, 180, 14);
        auto* legend = new QHBoxLayout;
        legend->setSpacing(14);
        for (int w : { 70, 56, 60 })
            legend->addWidget(skeletonFixed(shimmerBox(12, w), w));
        legend->addStretch(1);
        c->addLayout(legend);
        c->addSpacing(12);
        c->addWidget(shimmerBox(220));
        column->addWidget(shimmerPanel(s));
    }
    // 3. The heatmap panel.
    {
        Shimmer* s = shimmerWrap(nullptr);
        QVBoxLayout* c = panelBars(s, 140, 14);
        auto* squares = new QHBoxLayout;
        squares->setSpacing(6);
        // The squares do not shrink: 24 of 30 pixels and 23 gaps of 6 need 858 pixels. That sets a
        // minimum width for the scrolled content.
        for (int i = 0; i < 24; ++i)
            squares->addWidget(skeletonFixed(shimmerBox(30, 30), 30));
        squares->addStretch(1);
        c->addLayout(squares);
        c->addSpacing(10);
        auto* legend = new QHBoxLayout;
        legend->setSpacing(4);
        legend->addWidget(skeletonFixed(shimmerBox(8, 24), 24));
        legend->addSpacing(2);
        for (int i = 0; i < 5; ++i)
            legend->addWidget(skeletonFixed(shimmerBox(14, 14, 4), 14));
        legend->addStretch(1);
        c->addLayout(legend);
        column->addWidget(shimmerPanel(s));
    }
    // 4. The list panel.
    {
        Shimmer* s = shimmerWrap(nullptr);
        QVBoxLayout* c = panelBars(s, 110, 12);
        for (int i = 0; i < 2; ++i) {
            c->addWidget(shimmerBox(64, std::nullopt, 6));
            c->addSpacing(10);
        }
        column->addWidget(shimmerPanel(s));
    }
    column->addStretch(1);
    // The content gets its layout and children first and is handed over last; setWidget then makes
    // the scroll area its owner.
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
}

// Qt delivers a resize event before a widget is first shown, so this also does the first
// placement.
void WorkflowAnalysisDashboardSkeleton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void WorkflowAnalysisDashboardSkeleton::placeTiles()
{
    // The 40 is the content column's left and right margin of 20 each; the two must change
    // together.
    const double available = std::max(0, width() - 40);
    const double w = tileWidth(available);
    // Adding one gap to both sides of the division counts n tiles with n - 1 gaps. With 760
    // available and tiles of 140, 772 / 152 gives 5, so five tiles stand in the first row and two
    // in the second. The lower bound of 1 keeps the modulo below from dividing by zero.
    const int perRow = std::max(1, int((available + 12) / (w + 12)));
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (int i = 0; i < m_tiles.size(); ++i) {
        QWidget* tile = m_tiles[i];
        const int h = tile->sizeHint().height();
        if (i > 0 && i % perRow == 0) {
            x = 0;
            y += rowHeight + 12;
        }
        tile->setGeometry(int(x), y, int(w), h);
        // The height carries over from row to row, which suits tiles that are built alike.
        rowHeight = std::max(rowHeight, h);
        x += int(w) + 12;
    }
    // Without a layout the row reports no height of its own, so the column would leave no room for
    // the tiles.
    m_tileRow->setFixedHeight(y + rowHeight);
}
