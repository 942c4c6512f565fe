/*
 * Draws a coloured disc with an icon for a boolean. The drawing is a static function that takes a
 * painter, so the widget and a table delegate can share it.
 */
#include "common_widgets/desktop/dt_status_circle.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QPainter>

DtStatusCircle::DtStatusCircle(bool active, int size, QWidget* parent)
    : QWidget(parent)
    , m_active(active)
{
    setFixedSize(size, size);
}

QString DtStatusCircle::iconName(bool active)
{
    return active ? QStringLiteral("check") : QStringLiteral("close");
}

void DtStatusCircle::paint(QPainter& p, const QRectF& rect, bool active)
{
    // The painter may be the caller's, so its pen, brush and hints are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dt::c(active ? tokens::kPositiveGreen : tokens::kDangerRed));
    p.drawEllipse(rect);
    // Taken from the width alone, so `rect` should be square; 18 px gives an 11.52 px mark.
    const double icon = 0.64 * rect.width();
    icons::paint(
        p, QRectF(rect.center().x() - icon / 2, rect.center().y() - icon / 2, icon, icon), iconName(active), Qt::white);
    p.restore();
}

void DtStatusCircle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, rect(), m_active);
}
