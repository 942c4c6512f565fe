/*
 * Drives and paints the sweep. The animation in Shimmer changes the phase, setPhase asks the
 * visible boxes to repaint, and each box then fetches from brushFor a gradient shifted to its own
 * position, so separate boxes look like windows onto a single moving band. The animation runs
 * between the show and hide events. ShimmerPage and the free functions below are the scaffolding
 * that pages build their placeholders on.
 */
#include "common_widgets/shimmers/shimmer.h"

#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

Shimmer::Shimmer(const QColor& base, const QColor& highlight, QWidget* parent)
    : QWidget(parent)
    , m_base(base)
    , m_highlight(highlight)
    , m_sweep(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(tokens::kShimmerPeriodMs);
    // -1 repeats the sweep until hideEvent stops it.
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPhase(v.toReal()); });
}

// The first call after a show collects the boxes, and that list is kept until the next show, so
// bars belong in the tree before the shimmer appears. The QPointers turn null when a bar is
// deleted, which the loop checks.
void Shimmer::setPhase(qreal phase)
{
    m_phase = phase;
    if (!m_boxesFound) {
        // The bars are built with the placeholder; looked for once, not every frame.
        for (ShimmerBox* box : findChildren<ShimmerBox*>())
            m_boxes.append(box);
        m_boxesFound = true;
    }
    for (const QPointer<ShimmerBox>& box : std::as_const(m_boxes))
        if (box && box->isVisible())
            box->update();
}

bool Shimmer::isAnimating() const
{
    return m_sweep->state() == QAbstractAnimation::Running;
}

void Shimmer::showEvent(QShowEvent*)
{
    // Bars added while it was hidden are found again.
    m_boxes.clear();
    // Reset before the sweep starts, so that its first phase collects the boxes afresh.
    m_boxesFound = false;
    m_sweep->start();
}

void Shimmer::hideEvent(QHideEvent*)
{
    m_sweep->stop();
}

// `descendant` must lie below this widget, as mapTo requires. With width 400 and phase 0.5, start
// is 0 and the highlight stands at 200; for a box at x = 100 the gradient runs from -100 to 300,
// which puts the highlight at its own x = 100, the same spot on screen. At phases 0 and 1 the
// highlight is at -200 and 600, outside the shimmer, so the jump back at each loop does not show.
QBrush Shimmer::brushFor(const QWidget* descendant) const
{
    // The band spans the shimmer's width and slides from -width to +width.
    const qreal w = std::max(1, width());
    const qreal start = -w + 2 * w * m_phase;
    const QPoint offset = descendant->mapTo(this, QPoint(0, 0));
    QLinearGradient g(QPointF(start - offset.x(), 0), QPointF(start + w - offset.x(), 0));
    g.setColorAt(0.0, m_base);
    g.setColorAt(0.35, m_base);
    g.setColorAt(0.5, m_highlight);
    g.setColorAt(0.65, m_base);
    g.setColorAt(1.0, m_base);
    return QBrush(g);
}

ShimmerBox::ShimmerBox(double height, std::optional<double> width, double radius, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(int(std::round(height)));
    if (width) {
        setFixedWidth(int(std::round(*width)));
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void ShimmerBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Looked up at each paint rather than stored, so a box may be built first and placed in a
    // shimmer later. The nearest shimmer above it wins.
    const Shimmer* shimmer = nullptr;
    for (QWidget* w = parentWidget(); w && !shimmer; w = w->parentWidget())
        shimmer = qobject_cast<Shimmer*>(w);
    const QBrush brush = shimmer ? shimmer->brushFor(this) : QBrush(tokens::color(tokens::kShimmerBar));
    p.fillPath(BorderRadius::circular(m_radius).path(QRectF(rect())), brush);
}

// With `inPage` false the shimmer has no owner yet: the derived constructor must put it into a
// widget or layout.
ShimmerPage::ShimmerPage(const QColor& base, const QColor& highlight, bool inPage, QWidget* parent)
    : QWidget(parent)
    , m_shimmer(new Shimmer(base, highlight, inPage ? this : nullptr))
{
}

// Call it once per page, since it gives both the page and the shimmer their layouts.
QVBoxLayout* ShimmerPage::shimmerColumn(const QMargins& padding, int spacing)
{
    auto* outer = box::column(this, { 0, 0, 0, 0 });
    outer->addWidget(m_shimmer);
    auto* column = box::column(m_shimmer, padding, spacing);
    return column;
}

QScrollArea* shimmerScroll(QWidget* page, bool sideways)
{
    auto* outer = box::column(page, { 0, 0, 0, 0 });
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    if (!sideways)
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    return scroll;
}

QWidget* shimmerDivider(const QColor& color)
{
    auto* line = new QWidget;
    line->setFixedHeight(1);
    dtFillBackground(line, color);
    return line;
}
