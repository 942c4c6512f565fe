/*
 * Fills the box with a gradient whose ends are the rect's own edges, so both colours are reached
 * at any width.
 */
#include "common_widgets/banner/banner_gradient.h"

#include "utils/design_tokens.h"

#include <QLinearGradient>
#include <QPainter>

void paintBannerGradient(QPainter& p, const QRectF& rect, double radius)
{
    // The hint, pen and brush stay set on the caller's painter.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect.left(), rect.top(), rect.right(), rect.top());
    g.setColorAt(0, tokens::color(tokens::kEmailHeaderStart));
    g.setColorAt(1, tokens::color(tokens::kEmailHeaderEnd));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(rect, radius, radius);
}
