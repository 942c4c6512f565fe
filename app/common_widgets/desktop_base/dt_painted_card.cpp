/*
 * Paints rounded boxes for a plain card and for a label, both through paintCard(). Each widget
 * turns its look into contents margins, so that children or text keep clear of the border and the
 * left rule, and paints the box from the same look. The card can add a header band over its box;
 * the label draws its text on top.
 */
#include "common_widgets/desktop_base/dt_painted_card.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace dt {

void paintCard(QPainter& p, const QRectF& rect, const DtCardLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool bordered = look.border.alpha() > 0 && look.borderWidth > 0;
    // Capped at half the shorter side: radius 10 on a box 16 high becomes 8.
    const double radius = qMin(look.radius, qMin(rect.width(), rect.height()) / 2);
    QPainterPath outer;
    outer.addRoundedRect(rect, radius, radius);
    if (look.fillEnd) {
        // As a style sheet's qlineargradient: corner to corner of the box
        // in its own proportions, not at 45 degrees on the screen.
        QLinearGradient g(0, 0, 1, 1);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, look.fill);
        g.setColorAt(1, *look.fillEnd);
        p.fillPath(outer, g);
    } else if (look.fill.alpha() > 0) {
        p.fillPath(outer, look.fill);
    }
    // Painted after the fill and before the border, so the border stays visible over it.
    if (look.leftRuleWidth > 0)
        p.fillRect(QRectF(rect.left(), rect.top(), look.leftRuleWidth, rect.height()), look.leftRule);
    if (bordered) {
        const double w = look.borderWidth;
        const double inset = w / 2.0;
        const double rr = qMax(0.0, radius - inset);
        if (rr > 0) {
            // The pen's band filled as the ring between its two edges: the
            // same pixels, without the stroker outlining it at each paint
            // (the most of a card's paint).
            QPainterPath ring;
            // Odd-even filling leaves the inner rectangle as a hole. With radius 10 and width 1
            // the inner radius is 9, which keeps the ring evenly thick round the corners.
            ring.setFillRule(Qt::OddEvenFill);
            ring.addRoundedRect(rect, radius, radius);
            const double inner = qMax(0.0, radius - w);
            ring.addRoundedRect(rect.adjusted(w, w, -w, -w), inner, inner);
            p.fillPath(ring, look.border);
        } else {
            p.setPen(QPen(look.border, w));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), rr, rr);
        }
    }
    p.restore();
}

} // namespace dt

DtPaintedCard::DtPaintedCard(const DtCardLook& look, QWidget* parent)
    : QWidget(parent)
{
    setLook(look);
}

void DtPaintedCard::setLook(const DtCardLook& look)
{
    m_look = look;
    // A transparent border takes no room, whatever its width. A visible 1 px border with a 3 px
    // left rule gives margins of 4 on the left and 1 elsewhere.
    const int b = look.border.alpha() > 0 ? look.borderWidth : 0;
    setContentsMargins(b + look.leftRuleWidth, b, b, b);
    update();
}

// The pointer is kept and its geometry read at each paint, so the header must live as long as it
// is set here; null removes the band.
void DtPaintedCard::setHeaderBand(QWidget* header, const QColor& fill, const QColor& rule)
{
    m_header = header;
    m_headerFill = fill;
    m_headerRule = rule;
    update();
}

void DtPaintedCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintCard(p, QRectF(rect()), m_look);
    if (!m_header)
        return;
    const QRect band = m_header->geometry();
    p.setRenderHint(QPainter::Antialiasing);
    const double r = m_look.radius;
    QPainterPath path;
    const QRectF top(band.left(), band.top(), band.width(), band.height());
    // The shape runs r past the band so that its lower round corners fall outside the clip: a band
    // 40 high with r 10 is drawn 50 high and cut at 40, leaving a straight lower edge.
    path.addRoundedRect(top.adjusted(0, 0, 0, r), r, r);
    QPainterPath clip;
    clip.addRect(top);
    p.fillPath(path.intersected(clip), m_headerFill);
    p.fillRect(QRect(band.left(), band.bottom(), band.width(), 1), m_headerRule);
}

DtPaintedLabel::DtPaintedLabel(const QString& text, const DtCardLook& look, const QMargins& padding, QWidget* parent)
    : DtMeasuredLabel(text, parent)
    , m_look(look)
{
    setTextFormat(Qt::PlainText);
    const int b = look.border.alpha() > 0 ? look.borderWidth : 0;
    setContentsMargins(padding + QMargins(b + look.leftRuleWidth, b, b, b));
    m_boxed = b > 0 || look.leftRuleWidth > 0 || !padding.isNull();
    updateIndent();
}

// The indent depends on the font, so changeEvent() calls this again on a font change. An unboxed
// label keeps QLabel's own indent.
void DtPaintedLabel::updateIndent()
{
    if (m_boxed)
        setIndent(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
}

void DtPaintedLabel::changeEvent(QEvent* event)
{
    DtMeasuredLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateIndent();
}

void DtPaintedLabel::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before the base class opens its own on the same widget, hence the
        // inner scope.
        QPainter p(this);
        dt::paintCard(p, QRectF(rect()), m_look);
    }
    DtMeasuredLabel::paintEvent(event);
}
