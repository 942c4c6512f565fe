/*
 * Paints and edits a colour held as four fractions from 0 to 1: hue, saturation, value and alpha.
 * The rectangle helpers define the colour area and the two slider rows for both painting and hit
 * testing, so the picture and the mouse agree. A press chooses one part, drag() turns the pointer
 * position into that part's fractions, and emitChange() repaints and announces the result.
 * setColor() replaces the fractions from outside and emits nothing.
 */
#include "common_widgets/custom_color_picker/hsv_color_palette.h"

#include "utils/design_tokens.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kSliderRowHeight = 40;
constexpr int kSliderTrack = 10;
constexpr int kIndicator = 50;
constexpr int kRowInsetLeft = 15;
constexpr int kRowGap = 10;
constexpr int kThumb = 18;
constexpr int kChecker = 5;

// Cells are counted from the clip's own corner, so the pattern moves with the shape. A pixel
// column 7 from the left lies in cell 7 / 5 = 1, which is white in the first row; cells with an
// even sum are grey.
void paintChecker(QPainter& p, const QPainterPath& clip)
{
    p.save();
    p.setClipPath(clip);
    const QRect r = clip.boundingRect().toAlignedRect();
    p.fillRect(r, Qt::white);
    for (int y = r.top(); y < r.bottom(); y += kChecker)
        for (int x = r.left(); x < r.right(); x += kChecker)
            if (((x - r.left()) / kChecker + (y - r.top()) / kChecker) % 2 == 0)
                p.fillRect(QRect(x, y, kChecker, kChecker), tokens::color(tokens::kCheckerGrey));
    p.restore();
}

void paintThumb(QPainter& p, const QPointF& centre, const QColor& fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The wide shadow ring goes first at radius 9; the filled circle with its white rim then
    // covers its inner part at radius 8.
    p.setPen(QPen(tokens::color(tokens::kShadowMedium), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, kThumb / 2.0, kThumb / 2.0);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(fill);
    p.drawEllipse(centre, kThumb / 2.0 - 1, kThumb / 2.0 - 1);
    p.restore();
}

QPainterPath pill(const QRectF& r)
{
    QPainterPath path;
    path.addRoundedRect(r, r.height() / 2, r.height() / 2);
    return path;
}

} // namespace

HsvColorPalette::HsvColorPalette(const QColor& color, int pickerWidth, double areaHeightFactor, QWidget* parent)
    : QWidget(parent)
    , m_width(pickerWidth)
    , m_areaHeight(int(std::round(pickerWidth * areaHeightFactor)))
{
    setCursor(Qt::CrossCursor);
    setColor(color);
    setFixedSize(sizeHint());
}

QSize HsvColorPalette::sizeHint() const
{
    // For a width of 300 and a factor of 0.7 this is 210 + 5 + 80 + 5 = 300 high.
    return { m_width, m_areaHeight + 5 + 2 * kSliderRowHeight + 5 };
}

QColor HsvColorPalette::color() const
{
    QColor c = QColor::fromHsvF(float(m_hue), float(m_sat), float(m_val));
    c.setAlphaF(float(m_alpha));
    return c;
}

void HsvColorPalette::setColor(const QColor& color)
{
    // toHsv() reports a hue of -1 for colours without one, which the check below relies on.
    const QColor hsv = color.toHsv();
    // A grey has no hue of its own: keep the one the user chose.
    if (hsv.hsvHueF() >= 0)
        m_hue = hsv.hsvHueF();
    m_sat = hsv.hsvSaturationF();
    m_val = hsv.valueF();
    m_alpha = color.alphaF();
    update();
}

QRect HsvColorPalette::areaRect() const
{
    return { 0, 0, m_width, m_areaHeight };
}

QRect HsvColorPalette::hueRect() const
{
    // The row starts right of the colour indicator: 15 + 50 + 10 = 75, which leaves 225 of a width
    // of 300.
    const int left = kRowInsetLeft + kIndicator + kRowGap;
    return { left, m_areaHeight + 5, m_width - left, kSliderRowHeight };
}

QRect HsvColorPalette::alphaRect() const
{
    return hueRect().translated(0, kSliderRowHeight);
}

void HsvColorPalette::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(areaRect());
    // Saturation left to right, value top to bottom.
    QLinearGradient sat(area.topLeft(), area.topRight());
    // Two layers make the area: white to the pure hue across, then clear to black downwards on
    // top. The dark layer has to come second, as it dims what is already painted.
    sat.setColorAt(0, Qt::white);
    sat.setColorAt(1, QColor::fromHsvF(float(m_hue), 1, 1));
    p.fillRect(area, sat);
    QLinearGradient val(area.topLeft(), area.bottomLeft());
    val.setColorAt(0, tokens::color(tokens::kClearBlack));
    val.setColorAt(1, tokens::color(tokens::kBlack));
    p.fillRect(area, val);
    // The area's thumb shows the colour without its opacity; the indicator and the alpha thumb
    // show it with opacity.
    QColor opaque = color();
    opaque.setAlphaF(1);
    // Value 1 is at the top, so y is flipped: saturation 0.5 and value 0.75 in an area of 300 by
    // 210 put the thumb at 150, 52.5.
    paintThumb(p, QPointF(area.left() + m_sat * area.width(), area.top() + (1 - m_val) * area.height()), opaque);

    // The indicator of the colour (with its opacity over a checkerboard).
    const QRectF indicator(
        kRowInsetLeft, m_areaHeight + 5 + (2 * kSliderRowHeight - kIndicator) / 2.0, kIndicator, kIndicator);
    QPainterPath circle;
    circle.addEllipse(indicator);
    paintChecker(p, circle);
    p.fillPath(circle, color());
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    p.drawPath(circle);

    // Half a thumb is left free at each end so that the thumb stays inside its row: a row from 75,
    // 225 wide, gets a track from 84, 207 wide. drag() must use the same inset, or the thumb would
    // not sit under the pointer.
    const auto track = [](const QRect& row) {
        return QRectF(
            row.left() + kThumb / 2.0, row.center().y() - kSliderTrack / 2.0, row.width() - kThumb, kSliderTrack);
    };
    const QRectF hueTrack = track(hueRect());
    QLinearGradient hue(hueTrack.topLeft(), hueTrack.topRight());
    // Seven stops, a sixth of the colour circle apart; the last is held just under a full turn,
    // like the hue in drag().
    for (int i = 0; i <= 6; ++i)
        hue.setColorAt(i / 6.0, QColor::fromHsvF(float(std::min(i / 6.0, 0.9999)), 1, 1));
    p.fillPath(pill(hueTrack), hue);
    paintThumb(p, QPointF(hueTrack.left() + m_hue * hueTrack.width(), hueTrack.center().y()),
        QColor::fromHsvF(float(m_hue), 1, 1));

    const QRectF alphaTrack = track(alphaRect());
    paintChecker(p, pill(alphaTrack));
    QLinearGradient alpha(alphaTrack.topLeft(), alphaTrack.topRight());
    // The clear end keeps the same red, green and blue, so only the opacity varies along the
    // track.
    QColor clear = opaque;
    clear.setAlpha(0);
    alpha.setColorAt(0, clear);
    alpha.setColorAt(1, opaque);
    p.fillPath(pill(alphaTrack), alpha);
    paintThumb(p, QPointF(alphaTrack.left() + m_alpha * alphaTrack.width(), alphaTrack.center().y()), color());
}

void HsvColorPalette::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The part is chosen once, at the press, and kept until release, so a drag may leave its row
    // without switching to another part.
    const QPoint at = event->position().toPoint();
    if (areaRect().contains(at))
        m_dragging = Part::area;
    else if (hueRect().contains(at))
        m_dragging = Part::hue;
    else if (alphaRect().contains(at))
        m_dragging = Part::alpha;
    drag(event->position());
}

void HsvColorPalette::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging != Part::none)
        drag(event->position());
}

void HsvColorPalette::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = Part::none;
}

void HsvColorPalette::drag(const QPointF& at)
{
    // Clamped, so a pointer beyond an end gives that end, and an empty length gives 0 instead of a
    // division by zero. On a track from 84, 207 wide, x = 187.5 gives 0.5.
    const auto fraction = [](qreal v, qreal from, qreal length) {
        return length <= 0 ? 0.0 : std::clamp((v - from) / length, 0.0, 1.0);
    };
    switch (m_dragging) {
    case Part::none:
        return;
    case Part::area:
        m_sat = fraction(at.x(), 0, m_width);
        // The inverse of the flip in paintEvent(): y = 52.5 of 210 is 0.25 down, so the value is
        // 0.75.
        m_val = 1 - fraction(at.y(), 0, m_areaHeight);
        break;
    case Part::hue: {
        const QRect r = hueRect();
        // Kept just below 1, because a full turn is the same red as 0.
        m_hue = std::min(fraction(at.x(), r.left() + kThumb / 2.0, r.width() - kThumb), 0.9999);
        break;
    }
    case Part::alpha: {
        const QRect r = alphaRect();
        m_alpha = fraction(at.x(), r.left() + kThumb / 2.0, r.width() - kThumb);
        break;
    }
    }
    emitChange();
}

// The one place that emits colorChanged, reached only from a mouse drag or press; listeners get
// the colour with its alpha.
void HsvColorPalette::emitChange()
{
    update();
    Q_EMIT colorChanged(color());
}
