/*
 * Paints a table cell's pill through the paint cache: the label is cut and measured first, then
 * the rounded ground and its text are drawn under a key made of the shown label, both colours and
 * the radius.
 */
#include "pages/workflow_analysis/desktop/wf_cell_pill.h"

#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"

#include <QPainter>

#include <algorithm>

namespace wf_cell {

void paintPill(QPainter& p, const QRect& cell, const QString& label, const QColor& ink, const QColor& ground,
    double radius, const QColor& background)
{
    const QFont f = dt::font(11, 600);
    // The 16 px are the label's side room, 8 each side: a 100 px cell leaves 84 for the text, and
    // the pill stays within the cell.
    const QString shown = dt_paint_cache::elided(label, f, cell.width() - 16);
    const QSize size(std::min(cell.width(), int(dt_paint_cache::advance(shown, f)) + 16), 22);
    const QPoint at(cell.left(), cell.center().y() - size.height() / 2);
    dt_paint_cache::drawCached(
        p, at, size,
        QStringLiteral("wfPill|%1|%2|%3|%4")
            .arg(shown, ink.name(QColor::HexArgb), ground.name(QColor::HexArgb))
            .arg(radius),
        [&](QPainter& q) {
            q.setRenderHint(QPainter::Antialiasing);
            q.setPen(Qt::NoPen);
            q.setBrush(ground);
            q.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius);
            q.setFont(f);
            q.setPen(ink);
            q.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, shown);
        },
        background);
}

} // namespace wf_cell
