#pragma once

// The pill a workflow table paints in a cell (a status, a tag): its label,
// cut to the cell, centred on a rounded ground 22 px high at the cell's left.

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace wf_cell {

void paintPill(QPainter& p, const QRect& cell, const QString& label, const QColor& ink, const QColor& ground,
    double radius, const QColor& background);

} // namespace wf_cell
