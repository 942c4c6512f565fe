/*
 * Draws the two switches and moves their indicators. A released click becomes a part index and
 * goes to the virtual select(), which stores m_index at once and lets a shared animation carry
 * m_position towards it. Painting reads both values: m_index is the choice, m_position where the
 * indicator is now. setCurrent() sets the two together without animation or signals.
 */
#include "pages/login/widgets/segment_controls.h"

#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

// Linear mix per channel, alpha included: t = 0 gives `a`, t = 1 gives `b`. The callers clamp t to
// 0..1, which keeps the channels in the range fromRgbF accepts.
QColor mixSegmentControls(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Returns -1 for a point outside the widget or an empty switch. Multiplying before dividing keeps
// the integer arithmetic exact enough: at width 300 with two parts, x = 149 gives 298 / 300 = 0
// and x = 150 gives 1.
int hitIndex(const QWidget* w, const QPoint& pos, int count)
{
    if (!w->rect().contains(pos) || count <= 0)
        return -1;
    return std::clamp(pos.x() * count / std::max(1, w->width()), 0, count - 1);
}

} // namespace

SegmentSwitch::SegmentSwitch(QStringList labels, int height, int motionMs, QWidget* parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    m_ease = new QVariantAnimation(this);
    m_ease->setDuration(motionMs);
    m_ease->setEasingCurve(QEasingCurve::InOutCubic);
    // While the animation runs, this is what moves m_position; each new value asks for a repaint.
    connect(m_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_position = v.toDouble();
        update();
    });
}

// m_index changes before the slide starts, so a second click on the part being slid to is refused
// as well.
bool SegmentSwitch::takes(int index) const
{
    return index >= 0 && index < m_labels.size() && index != m_index;
}

void SegmentSwitch::moveToChosen()
{
    // Starting from m_position lets a click in mid-slide turn round without a jump: at 0.4 on the
    // way to 1, choosing part 0 runs from 0.4 back to 0, again over the full duration. Stopping
    // doesn't emit `finished`, so an interrupted slide of the tabs reports no `settled`.
    m_ease->stop();
    m_ease->setStartValue(m_position);
    m_ease->setEndValue(double(m_index));
    m_ease->start();
}

void SegmentSwitch::setCurrent(int index)
{
    if (index < 0 || index >= m_labels.size())
        return;
    // A running slide has to stop first, or its next step would overwrite the position set here.
    m_ease->stop();
    m_index = index;
    m_position = index;
    update();
}

// Whole pixels, unlike partWidth(): a 301-pixel switch with two labels has parts of 150 here and
// 150.5 when painted. The lower bound of 1 avoids dividing by zero without labels.
QRect SegmentSwitch::partRect(int index) const
{
    const int w = width() / std::max<int>(1, m_labels.size());
    return QRect(index * w, 0, w, height());
}

double SegmentSwitch::partWidth() const
{
    return double(width()) / std::max<int>(1, m_labels.size());
}

// Only the point of release decides, so dragging off the switch before letting go selects nothing.
void SegmentSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = hitIndex(this, event->position().toPoint(), m_labels.size());
    if (index >= 0)
        select(index);
}

AuthModeTabs::AuthModeTabs(QStringList labels, QWidget* parent)
    : SegmentSwitch(std::move(labels), 46, 200, parent)
{
    setObjectName(QStringLiteral("authModeTabs"));
    connect(m_ease, &QVariantAnimation::finished, this, [this] { Q_EMIT settled(m_index); });
}

void AuthModeTabs::select(int index)
{
    if (!takes(index))
        return;
    m_index = index;
    // Slots of `selected` already see the new currentIndex(), and the slide starts after they
    // return. moveToChosen() reads m_index again, so it goes to whatever they left there.
    Q_EMIT selected(index);
    moveToChosen();
}

void AuthModeTabs::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath strip;
    strip.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(strip, tokens::color(tokens::kAuthTabStrip));
    const double w = partWidth();
    // With a width of 308 and two tabs, w is 154; halfway through a slide the indicator starts at
    // 0.5 * 154 + 4 = 81 and is 146 wide.
    const QRectF indicator(m_position * w + 4, 4, w - 8, height() - 8);
    // Three translucent shapes, largest first, overlap under the pill, so the shadow is densest
    // near its edge and fades outwards.
    for (int i = 3; i >= 1; --i) {
        QPainterPath shadow;
        shadow.addRoundedRect(indicator.adjusted(-i / 2.0, 0, i / 2.0, i), 8, 8);
        p.fillPath(shadow, tokens::color(tokens::kSegmentShadow));
    }
    QPainterPath pill;
    pill.addRoundedRect(indicator, 8, 8);
    p.fillPath(pill, Qt::white);
    for (int i = 0; i < m_labels.size(); ++i) {
        // The label colours follow the choice, not the position, so they change at once while the
        // pill is still sliding.
        const bool selected = i == m_index;
        p.setFont(TextStyle { 13, selected ? 600 : 500, {}, {} }.font());
        p.setPen(tokens::color(selected ? tokens::kBrandBlue : tokens::kSecondaryGrey));
        p.drawText(QRectF(i * w, 0, w, height()), Qt::AlignCenter, m_labels[i]);
    }
}

ChannelSwitch::ChannelSwitch(QStringList labels, QWidget* parent)
    : ChannelSwitch(std::move(labels), Motion::fade, parent)
{
}

ChannelSwitch::ChannelSwitch(QStringList labels, Motion motion, QWidget* parent)
    : SegmentSwitch(std::move(labels), 44, motion == Motion::slide ? 300 : 220, parent)
    , m_motion(motion)
{
    setObjectName(QStringLiteral("channelSwitch"));
}

void ChannelSwitch::select(int index)
{
    if (!takes(index))
        return;
    m_index = index;
    // Unlike in the tabs, the slide is already running when `changed` goes out; a slot that calls
    // setCurrent() therefore stops it.
    moveToChosen();
    Q_EMIT changed(index);
}

void ChannelSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on the edge pixels; on the bare rect half
    // of the line would be clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(outline, Qt::white);
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    p.drawPath(outline);
    const double w = partWidth();
    const QColor blue = tokens::color(tokens::kBrandBlue);
    if (m_motion == Motion::slide) {
        // One thumb that slides from half to half.
        const QRectF thumb(m_position * w + 3, 3, w - 6, height() - 6);
        QPainterPath fill;
        fill.addRoundedRect(thumb, thumb.height() / 2, thumb.height() / 2);
        p.fillPath(fill, blue);
        for (int i = 0; i < m_labels.size(); ++i) {
            // Closeness of the thumb to this label: at position 0.25, label 0 gets 0.75 and label
            // 1 gets 0.25, so the text turns white as the blue passes under it.
            const double t = std::clamp(1.0 - std::abs(m_position - i), 0.0, 1.0);
            p.setFont(TextStyle { 13, 600, {}, {} }.font());
            p.setPen(mixSegmentControls(blue, Qt::white, t));
            p.drawText(QRectF(i * w, 0, w, height()), Qt::AlignCenter, m_labels[i]);
        }
        return;
    }
    for (int i = 0; i < m_labels.size(); ++i) {
        // How chosen this half is, 0..1, as the colours ease across.
        const double t = std::clamp(1.0 - std::abs(m_position - i), 0.0, 1.0);
        const QRectF half(i * w + 3, 3, w - 6, height() - 6);
        if (t > 0) {
            QColor glow = blue;
            glow.setAlphaF(0.12 * t);
            QPainterPath g;
            // The glow reaches two pixels past each side, one above and three below, so it hangs
            // low. At height 44 the half is 38 high with radius 19, and the glow 42 high with
            // radius 21, which keeps its ends round.
            g.addRoundedRect(half.adjusted(-2, -1, 2, 3), half.height() / 2 + 2, half.height() / 2 + 2);
            p.fillPath(g, glow);
            QPainterPath fill;
            fill.addRoundedRect(half, half.height() / 2, half.height() / 2);
            QColor c = blue;
            c.setAlphaF(t);
            p.fillPath(fill, c);
        }
        p.setFont(TextStyle { 13, 600, {}, {} }.font());
        p.setPen(mixSegmentControls(blue, Qt::white, t));
        p.drawText(QRectF(i * w, 0, w, height()), Qt::AlignCenter, m_labels[i]);
    }
}
