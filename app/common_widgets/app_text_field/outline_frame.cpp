/*
 * Paints one rounded box from three settings; the setters store a value and ask for a repaint, and
 * paintEvent() works out all the geometry afresh.
 */
#include "common_widgets/app_text_field/outline_frame.h"

#include <QPainter>
#include <QPainterPath>

OutlineFrame::OutlineFrame(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void OutlineFrame::setBorder(const FieldBorder& border)
{
    if (border == m_border)
        return;
    m_border = border;
    update();
}

void OutlineFrame::setRadius(double radius)
{
    m_radius = radius;
    update();
}

void OutlineFrame::setFill(std::optional<QColor> fill)
{
    m_fill = fill;
    update();
}

void OutlineFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so half its width goes inwards: a width of 2 gives an inset
    // of 1 and the stroke stays inside the widget.
    const double inset = m_border.visible ? m_border.width / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A 40 by 20 box caps a radius of 50 at 10; the outer max covers a box with a negative side.
    const double radius = std::max(0.0, std::min(m_radius, std::min(box.width(), box.height()) / 2));
    if (m_fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_fill);
        p.drawRoundedRect(box, radius, radius);
    }
    if (m_border.visible && m_border.width > 0) {
        p.setPen(QPen(m_border.color, m_border.width));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, radius, radius);
    }
}
