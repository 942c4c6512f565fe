/*
 * Paints a centred icon over a round state tint, with the click and the enabled state left to
 * DtButtonBase.
 */
#include "common_widgets/desktop_base/dt_icon_button.h"

#include "common_widgets/icons/material_icon.h"

#include <QPainter>

DtIconButton::DtIconButton(QString icon, int iconSize, QColor color, std::function<void()> onTap, QWidget* parent)
    : DtButtonBase(std::move(onTap), parent)
    , m_icon(std::move(icon))
    , m_iconSize(iconSize)
    , m_color(color)
{
    // A 20 px icon gives a 32 px square, leaving 6 px on each side for the round tint.
    setFixedSize(iconSize + 12, iconSize + 12);
}

void DtIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor overlay = stateOverlay(m_color);
    // The alpha is 0 when idle or disabled, so no circle is drawn then.
    if (overlay.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(overlay);
        p.drawEllipse(rect());
    }
    QColor c = m_color;
    if (!isEnabled())
        c.setAlphaF(0.38f);
    icons::paint(
        p, QRectF((width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize), m_icon, c);
}
