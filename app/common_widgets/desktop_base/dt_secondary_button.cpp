/*
 * Paints the outlined button with one colour shared by border and content, blue while enabled and
 * the surface text colour at 38 % when disabled, over the base's state overlay as fill.
 */
#include "common_widgets/desktop_base/dt_secondary_button.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QPainter>

void DtSecondaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor blue = isEnabled() ? dt::c(tokens::kBrandBlue) : dt::withAlpha(tokens::kTextOnSurface, 0.38);
    dt::paintBox(p, rect(), tokens::kFieldRadius, stateOverlay(dt::c(tokens::kBrandBlue)), blue);
    paintContent(p, blue);
}
