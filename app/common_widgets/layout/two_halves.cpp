/*
 * Equal stretch splits the row evenly, as far as both minimum widths allow; the row becomes both
 * widgets' parent.
 */
#include "common_widgets/layout/two_halves.h"

#include "common_widgets/layout/box_layouts.h"

#include <QWidget>

namespace box {

QWidget* halves(QWidget* left, QWidget* right, int spacing, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = box::row(row, QMargins(0, 0, 0, 0), spacing);
    line->addWidget(left, 1);
    line->addWidget(right, 1);
    return row;
}

} // namespace box
