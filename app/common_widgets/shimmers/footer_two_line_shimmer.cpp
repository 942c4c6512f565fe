/*
 * Stacks two identical rows with a line between them in the column that shimmerColumn provides.
 * Sizes go through ScreenUtil and are rounded with px where a layout needs whole pixels, so they
 * are fixed at construction. The line is not a ShimmerBox and paints one flat colour, so the sweep
 * passes over the bars only.
 */
#include "common_widgets/shimmers/footer_two_line_shimmer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

using tokens::px;

QWidget* rowSkeleton()
{
    auto* row = new QWidget;
    auto* l
        = box::row(row, { px(ScreenUtil::w(16)), px(ScreenUtil::h(8)), px(ScreenUtil::w(16)), px(ScreenUtil::h(8)) },
            px(ScreenUtil::w(12)));
    auto* bars = new QVBoxLayout;
    bars->setSpacing(px(ScreenUtil::h(16)));
    bars->addWidget(new ShimmerBox(ScreenUtil::h(18), ScreenUtil::w(220), 4), 0, Qt::AlignLeft);
    bars->addWidget(new ShimmerBox(ScreenUtil::h(12), ScreenUtil::w(260), 4), 0, Qt::AlignLeft);
    l->addLayout(bars, 1);
    // The square keeps its 24 pixels on every screen, unlike the scaled bars beside it.
    l->addWidget(new ShimmerBox(24, 24.0, 4), 0, Qt::AlignTop);
    return row;
}

class InsetLine : public QWidget {
public:
    InsetLine() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The same inset as the rows' side padding, so that the line begins and ends level with
        // their content.
        const int inset = px(ScreenUtil::w(16));
        p.fillRect(QRect(inset, 0, width() - 2 * inset, 1), tokens::color(tokens::kFooterShimmerLine));
    }
};

} // namespace

FooterTwoLineShimmer::FooterTwoLineShimmer(QWidget* parent)
    : ShimmerPage(
        tokens::color(tokens::kFooterShimmerBase), tokens::color(tokens::kFooterShimmerHighlight), true, parent)
{
    QVBoxLayout* column = shimmerColumn(QMargins(0, 0, 0, 0), 0);
    column->addWidget(rowSkeleton());
    column->addWidget(new InsetLine);
    column->addWidget(rowSkeleton());
    // Fixed holds the footer at the height of its rows, so the surrounding layout cannot stretch
    // it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}
