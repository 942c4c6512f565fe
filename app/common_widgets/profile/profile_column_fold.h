#pragma once

// The desktop profiles' narrow-page arrangement: the right column's cards
// move under the side column's first card and the right column hides; on a
// wide page they go back to the top of the right column.

class QScrollArea;
class QWidget;

namespace profile {

void foldRightCards(QWidget* cards, QWidget* sideColumn, QScrollArea* rightColumn, bool fold);

} // namespace profile
