#include "common_widgets/desktop_base/dt_primary_button.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QPainter>

void DtPrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintPrimaryGradient(p, rect(), tokens::kFieldRadius);
    const QColor overlay = stateOverlay(Qt::white);
    if (overlay.alpha() > 0)
        dt::paintBox(p, rect(), tokens::kFieldRadius, overlay, Qt::transparent);
    paintContent(p, isEnabled() ? QColor(Qt::white) : dt::c(tokens::kDisabledText));
}
