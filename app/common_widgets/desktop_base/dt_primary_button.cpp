#include "common_widgets/desktop_base/dt_primary_button.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QPainter>

void DtPrimaryFace::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Disabled, the face is the muted grey of every disabled action, so its
    // grey label reads (grey on the bright gradient does not).
    if (!isEnabled()) {
        dt::paintBox(p, rect(), tokens::kFieldRadius, dt::c(tokens::kBorderGrey), Qt::transparent);
        paintContent(p, dt::c(tokens::kDisabledText));
        return;
    }
    dt::paintPrimaryGradient(p, rect(), tokens::kFieldRadius);
    const QColor overlay = stateOverlay(Qt::white);
    if (overlay.alpha() > 0)
        dt::paintBox(p, rect(), tokens::kFieldRadius, overlay, Qt::transparent);
    paintContent(p, Qt::white);
}
