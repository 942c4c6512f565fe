/*
 * Hands the tap callback to DtButtonBase and draws a fixed square button in layers: the white
 * outlined box, the base class's state overlay, then the icon.
 */
#include "common_widgets/desktop/dt_refresh_button.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QPainter>

DtRefreshButton::DtRefreshButton(std::function<void()> onTap, int size, QWidget* parent)
    : DtButtonBase(std::move(onTap), parent)
{
    setFixedSize(size, size);
    setToolTip(QStringLiteral("Refresh"));
}

void DtRefreshButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, rect(), tokens::kFieldRadius, Qt::white, dt::c(tokens::kBorderGrey));
    const QColor overlay = stateOverlay(dt::c(tokens::kBrandBlue));
    // A fully transparent overlay would add nothing, so its box is skipped.
    if (overlay.alpha() > 0)
        dt::paintBox(p, rect(), tokens::kFieldRadius, overlay, Qt::transparent);
    // At the default 36 px the icon starts (36 - 18) / 2 = 9 px in.
    icons::paint(p, QRectF((width() - 18) / 2.0, (height() - 18) / 2.0, 18, 18), QStringLiteral("refresh"),
        isEnabled() ? dt::c(tokens::kBrandBlue) : dt::withAlpha(tokens::kTextOnSurface, 0.38));
}
