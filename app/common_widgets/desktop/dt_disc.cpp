/*
 * Paints a filled circle with optional white text at its centre; the size is fixed at
 * construction, so a new text only needs a repaint.
 */
#include "common_widgets/desktop/dt_disc.h"

#include <QPainter>

// Passes an empty text on, so painting stops after the disc and the font goes unused.
DtDisc::DtDisc(QColor colour, int diameter, QWidget* parent)
    : DtDisc(std::move(colour), diameter, QString(), QFont(), parent)
{
}

DtDisc::DtDisc(QColor colour, int diameter, QString text, QFont font, QWidget* parent)
    : QWidget(parent)
    , m_colour(std::move(colour))
    , m_text(std::move(text))
    , m_font(std::move(font))
{
    setFixedSize(diameter, diameter);
}

void DtDisc::setText(const QString& text)
{
    m_text = text;
    update();
}

void DtDisc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    p.drawEllipse(rect());
    if (m_text.isEmpty())
        return;
    p.setFont(m_font);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}
