/*
 * Moves one widget of cards between two column layouts and shows or hides the right column to
 * match.
 */
#include "common_widgets/profile/profile_column_fold.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace profile {

void foldRightCards(QWidget* cards, QWidget* sideColumn, QScrollArea* rightColumn, bool fold)
{
    auto* side = static_cast<QVBoxLayout*>(sideColumn->layout());
    auto* right = static_cast<QVBoxLayout*>(rightColumn->widget()->layout());
    // Taking it out of both works from either state; the layout that does not hold it ignores the
    // call.
    side->removeWidget(cards);
    right->removeWidget(cards);
    if (fold)
        side->insertWidget(1, cards);
    else
        right->insertWidget(0, cards);
    rightColumn->setVisible(!fold);
}

} // namespace profile
