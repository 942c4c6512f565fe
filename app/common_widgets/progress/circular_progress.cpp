/*
 * Draws a 270° arc that a looping animation turns once a second. Each animation step stores the
 * angle and asks for a repaint, and painting only reads the stored state. Show and hide events
 * start and stop the animation, so a hidden spinner causes no repaints.
 */
#include "common_widgets/progress/circular_progress.h"

#include <QPainter>
#include <QVariantAnimation>

CircularProgress::CircularProgress(int diameter, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_spin(new QVariantAnimation(this))
    , m_color(color)
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spin->setStartValue(0);
    m_spin->setEndValue(360);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_angle = v.toInt();
        update();
    });
}

void CircularProgress::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void CircularProgress::setStrokeWidth(qreal width)
{
    m_stroke = width;
    update();
}

void CircularProgress::showEvent(QShowEvent*)
{
    m_spin->start();
}

void CircularProgress::hideEvent(QHideEvent*)
{
    m_spin->stop();
}

void CircularProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 36 px spinner gets a 3.6 px line; below 20 px the 2 px minimum applies.
    const qreal stroke = m_stroke > 0 ? m_stroke : std::max(2.0, width() / 10.0);
    const qreal inset = m_stroke > 0 ? stroke / 2 : stroke;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPen pen(m_color, stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise; the minus turns the arc
    // clockwise.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}
