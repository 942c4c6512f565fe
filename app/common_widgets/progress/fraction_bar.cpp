/*
 * Paints the track across the whole widget, then the filled share over it, both with ends rounded
 * to half the height. Only the height is fixed, so the fill's length is worked out from the
 * current width at each paint.
 */
#include "common_widgets/progress/fraction_bar.h"

#include <QPainter>

FractionBar::FractionBar(double fraction, int height, tokens::Colour track, QWidget* parent)
    : QWidget(parent)
    , m_fraction(fraction)
    , m_track(track)
{
    setFixedHeight(height);
}

FractionBar::FractionBar(double fraction, int height, tokens::Colour track, tokens::Colour fill, QWidget* parent)
    : FractionBar(fraction, height, track, parent)
{
    m_fill = fill;
}

void FractionBar::paintEvent(QPaintEvent*)
{
    const double radius = height() / 2.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tokens::color(m_track));
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    if (m_fraction > 0) {
        p.setBrush(tokens::color(m_fill));
        // At 200 px wide, a fraction of 0.25 fills 50 px.
        p.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), radius, radius);
    }
}
