#pragma once

// The cells of the desktop template table that the kit's table does not
// draw itself: the type, the two pills and the row's eye and pencil.

#include <QRect>

#include <functional>

class DtFrozenTableShell;

namespace templates_table {

// Puts the delegates on `shell` (a table over a TemplateTableModel);
// `onAction` runs for a press on a row's eye (0) or pencil (1).
void dress(DtFrozenTableShell* shell, std::function<void(int action, int row)> onAction);

// Where the eye (0) or the pencil (1) of a row's Actions cell is drawn.
QRect actionRect(const QRect& cell, int action);

} // namespace templates_table
