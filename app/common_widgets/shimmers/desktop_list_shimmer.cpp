/*
 * Lays out a fake table once, in the constructor: a header strip and the requested number of rows,
 * stacked in a shimmer that scrolls inside the page. The strips are Band widgets that paint only
 * their flat fill or line, while the boxes on them take the moving colour from the shimmer. The
 * page paints the white card behind it all, so the margins set in the constructor and the frame
 * drawn in paintEvent rest on the same constants and must change together.
 */
#include "common_widgets/shimmers/desktop_list_shimmer.h"

#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kFrameMargin = 24;
constexpr int kFrameRadius = 8;
constexpr int kHeaderHeight = 36;
// Two vertical paddings of 10 leave 36 pixels, exactly the height of the round avatar in rowStrip;
// a larger avatar needs a taller row.
constexpr int kDesktopListShimmerRowHeight = 56;
constexpr int kSidePadding = 16;
constexpr int kRowVerticalPadding = 10;
constexpr int kCheckBox = 18;
constexpr int kCheckBoxRadius = 2;

// Every piece is made inside the widget it is laid out in, so nothing is
// moved, and styled again, once built.
ShimmerBox* box(QWidget* parent, double h, double w, double radius = 4)
{
    return new ShimmerBox(h, w, radius, parent);
}

// A band with a fill and an optional bottom line.
class Band : public QWidget {
public:
    // Pass a fully transparent colour to leave out the fill or the line; paintEvent tests the
    // alpha of each.
    Band(int height, QColor fill, QColor bottomLine, QWidget* parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_line(bottomLine)
    {
        setFixedHeight(height);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_fill.alpha() > 0)
            p.fillRect(rect(), m_fill);
        if (m_line.alpha() > 0)
            p.fillRect(QRect(0, height() - 1, width(), 1), m_line);
    }

private:
    QColor m_fill;
    QColor m_line;
};

QWidget* headerStrip(QWidget* parent)
{
    auto* band = new Band(kHeaderHeight, tokens::color(tokens::kShimmerHeaderBand), Qt::transparent, parent);
    auto* row = box::row(band, { kSidePadding, 0, kSidePadding, 0 }, 0);
    row->addWidget(box(band, kCheckBox, kCheckBox, kCheckBoxRadius));
    row->addSpacing(12);
    for (int i = 0; i < 6; ++i) {
        // Each bar sits in a slot of its own and the slots share the width equally, so the columns
        // stay evenly spread although the bars differ: 60, 78, 96, then the same three again.
        auto* slot = new QWidget(band);
        auto* slotRow = box::row(slot, { 0, 0, 0, 0 });
        slotRow->addWidget(box(slot, 10, 60 + 18 * (i % 3)), 0, Qt::AlignLeft | Qt::AlignVCenter);
        slotRow->addStretch(1);
        row->addWidget(slot, 1);
        row->addSpacing(20);
    }
    return band;
}

QWidget* rowStrip(QWidget* parent)
{
    auto* band
        = new Band(kDesktopListShimmerRowHeight, Qt::transparent, tokens::color(tokens::kShimmerRowLine), parent);
    auto* row = box::row(band, { kSidePadding, kRowVerticalPadding, kSidePadding, kRowVerticalPadding }, 0);
    row->addWidget(box(band, kCheckBox, kCheckBox, kCheckBoxRadius), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(box(band, 36, 36, 18), 0, Qt::AlignVCenter);
    row->addSpacing(10);
    auto* block = new QWidget(band);
    // The fixed width makes the bars after this block start at the same x in each row.
    block->setFixedWidth(180);
    auto* lines = box::column(block, { 0, 0, 0, 0 }, 6);
    lines->addStretch(1);
    lines->addWidget(box(block, 12, 130), 0, Qt::AlignLeft);
    lines->addWidget(box(block, 10, 160), 0, Qt::AlignLeft);
    lines->addStretch(1);
    row->addWidget(block);
    row->addSpacing(24);
    struct Bar {
        int h;
        int w;
    };
    // With the five bars (470) and their four gaps (120), the fixed parts of a row add up to 902
    // pixels. The horizontal scroll bar is switched off, so in a narrower page the right end of
    // the row is cut.
    const Bar bars[] = { { 14, 80 }, { 22, 90 }, { 14, 110 }, { 14, 120 }, { 22, 70 } };
    for (size_t i = 0; i < std::size(bars); ++i) {
        if (i > 0)
            row->addSpacing(30);
        row->addWidget(box(band, bars[i].h, bars[i].w), 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    return band;
}

} // namespace

// The shimmer is made without a parent here (`false`) and gets one from the scroll area below. A
// negative row count is taken as 0, which leaves just the header.
DtListShimmer::DtListShimmer(int rowCount, bool frameless, QWidget* parent)
    : ShimmerPage(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kShimmerHighlight), false, parent)
    , m_rows(std::max(0, rowCount))
    , m_frameless(frameless)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    // Framed, the content starts 24 + 1 = 25 pixels from each side, just inside the painted
    // border; frameless, it goes edge to edge.
    const int margin = frameless ? 0 : kFrameMargin;
    const int border = frameless ? 0 : 1;
    outer->setContentsMargins(margin + border, border, margin + border, border);
    outer->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area and the widget in it from covering the white card that paintEvent
    // draws underneath.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // In the scroll area before its rows are made.
    scroll->setWidget(m_shimmer);
    auto* list = box::column(m_shimmer, { 0, 0, 0, 0 }, 0);
    list->addWidget(headerStrip(m_shimmer));
    for (int i = 0; i < m_rows; ++i)
        list->addWidget(rowStrip(m_shimmer));
    // Takes up the spare height when the rows are fewer than fit, so they stay at the top instead
    // of spreading out.
    list->addStretch(1);
    outer->addWidget(scroll);
}

void DtListShimmer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    BoxDecoration deco;
    deco.color = tokens::color(tokens::kWhite);
    QRectF box(rect());
    if (!m_frameless) {
        // Only the sides are inset, matching the layout margins: the frame uses the full height of
        // the page.
        box.adjust(kFrameMargin, 0, -kFrameMargin, 0);
        deco.borderColor = tokens::color(tokens::kBorderGrey);
        deco.borderWidth = 1;
        deco.radius = BorderRadius::circular(kFrameRadius);
    }
    deco.paint(p, box);
}
