#pragma once

// The cells of the desktop campaign table that the kit's table does not
// draw itself: the name's avatar, the status pill and the row's delete.

#include <QRect>

#include <functional>

class DtFrozenTableShell;

namespace campaigns_table {

// Puts the delegates on `shell` (a table over a CampaignTableModel);
// `onDelete` runs for a press on a row's delete.
void dress(DtFrozenTableShell* shell, std::function<void(int row)> onDelete);

// Where the delete icon of a row's Actions cell is drawn.
QRect deleteRect(const QRect& cell);

} // namespace campaigns_table
