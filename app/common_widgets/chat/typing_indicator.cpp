/*
 * Paints a chat bubble with three pulsing dots beside an optional avatar. The avatar is a child
 * widget placed by the layout, while the bubble and dots are drawn by hand at positions computed
 * from the widget's height and the avatar's width. A timer calls `tick`, which compares each dot's
 * current alpha with the one last painted and requests repaints; `paintEvent` draws and records
 * the new alpha. Timer and clock start on show, and the timer stops on hide.
 */
#include "common_widgets/chat/typing_indicator.h"

#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace typing_row {
constexpr int kDot = 7;
constexpr int kDotGap = 3;
constexpr int kPadX = 14;
constexpr int kPadY = 12;
constexpr int kAvatarGap = 8;
} // namespace typing_row

TypingIndicator::TypingIndicator(QWidget* avatar, QWidget* parent)
    : QWidget(parent)
    , m_avatar(avatar)
    , m_timer(new QTimer(this))
    , m_bubble(tokens::color(tokens::kBrainDotBubble))
    , m_dot(tokens::color(tokens::kBrainDotGrey))
{
    setObjectName(QStringLiteral("typingIndicator"));
    // `bubbleRect` repeats the left margin 4 and the bottom margin 6 as literals, so the numbers
    // must change together.
    auto* row = box::row(this, { 4, 6, 4, 6 }, 0);
    if (m_avatar) {
        m_avatar->setParent(this);
        row->addWidget(m_avatar, 0, Qt::AlignBottom);
    }
    row->addStretch(1);
    using namespace typing_row;
    // The top and bottom margins (12) plus the bubble's height: 12 + 2 × 12 + 7 = 43.
    setMinimumHeight(12 + 2 * kPadY + kDot);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, &TypingIndicator::tick);
    m_clock.start();
}

void TypingIndicator::setColours(const QColor& bubble, const QColor& dot)
{
    m_bubble = bubble;
    m_dot = dot;
    update();
}

double TypingIndicator::dotOpacity(int i, double t)
{
    // Each dot is a third of a period ahead of the one before it. At t = 0, dot 1 has phase 0.333,
    // level 1 − 2 × 0.167 = 0.667 and opacity about 0.77. Full opacity comes at t = 0.5 for dot 0,
    // 0.167 for dot 1 and 0.833 for dot 2.
    double phase = std::fmod(t + i / 3.0, 1.0);
    // `fmod` keeps the sign of its first argument, so a negative t would otherwise give a negative
    // phase.
    if (phase < 0)
        phase += 1.0;
    const double level = std::clamp(1.0 - 2.0 * std::abs(phase - 0.5), 0.0, 1.0);
    return 0.3 + 0.7 * level;
}

double TypingIndicator::value() const
{
    // The elapsed time wraps at the period: 1125 ms leaves 225, and 225 / 900 = 0.25. The result
    // stays below 1.
    return double(m_clock.elapsed() % kPeriodMs) / kPeriodMs;
}

QRect TypingIndicator::bubbleRect() const
{
    using namespace typing_row;
    const int left = 4 + (m_avatar ? m_avatar->width() + kAvatarGap : 0);
    // Each dot takes a cell of 7 + 2 × 3 = 13, so the bubble is 28 + 39 = 67 wide. `dotRect` steps
    // by the same cell, which puts dot 1 at 14 + 13 + 3 = 30 from the bubble's left edge.
    const int w = 2 * kPadX + 3 * (kDot + 2 * kDotGap);
    const int h = 2 * kPadY + kDot;
    return { left, height() - 6 - h, w, h };
}

QRect TypingIndicator::dotRect(int i) const
{
    using namespace typing_row;
    const QRect b = bubbleRect();
    return { b.left() + kPadX + i * (kDot + 2 * kDotGap) + kDotGap, b.top() + kPadY, kDot, kDot };
}

void TypingIndicator::tick()
{
    // Only a dot whose opacity moved by a step is repainted.
    const double t = value();
    for (int i = 0; i < 3; ++i) {
        const int alpha = int(std::lround(dotOpacity(i, t) * 255));
        if (alpha != m_shown[i])
            update(dotRect(i));
    }
}

void TypingIndicator::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect b = bubbleRect();
    // The dots lie inside the bubble, so repainting one also refills the bubble beneath it; the
    // translucent dot needs that fresh background.
    if (e->rect().intersects(b)) {
        QPainterPath path;
        const QRectF r(b);
        const double big = 12;
        const double small = 2;
        // Runs clockwise from the bottom left, where the corner has radius 2; the other three have
        // radius 12.
        path.moveTo(r.left() + small, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * small, 2 * small, 2 * small), 270, -90);
        path.lineTo(r.left(), r.top() + big);
        path.arcTo(QRectF(r.left(), r.top(), 2 * big, 2 * big), 180, -90);
        path.lineTo(r.right() - big, r.top());
        path.arcTo(QRectF(r.right() - 2 * big, r.top(), 2 * big, 2 * big), 90, -90);
        path.lineTo(r.right(), r.bottom() - big);
        path.arcTo(QRectF(r.right() - 2 * big, r.bottom() - 2 * big, 2 * big, 2 * big), 0, -90);
        path.closeSubpath();
        p.fillPath(path, m_bubble);
    }
    const double t = value();
    for (int i = 0; i < 3; ++i) {
        if (!e->rect().intersects(dotRect(i)))
            continue;
        QColor c = m_dot;
        const double opacity = dotOpacity(i, t);
        // Recorded here and not in `tick`, so a dot keeps being requested until it has really been
        // painted.
        m_shown[i] = int(std::lround(opacity * 255));
        // Replaces any alpha the dot colour had of its own.
        c.setAlphaF(float(opacity));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(dotRect(i));
    }
}

void TypingIndicator::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Restarting the clock makes each showing begin at phase 0.
    m_clock.restart();
    m_timer->start();
}

void TypingIndicator::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    m_timer->stop();
}
