/*
 * Starts a card's row by installing the layout and placing the avatar, then returns the row for
 * the caller to fill.
 */
#include "pages/shared/compact_card_row.h"

#include "common_widgets/circular_common_widget/circular_common_widget.h"

#include <QHBoxLayout>

namespace compact_card {

QHBoxLayout* avatarRow(QWidget* card, const Avatar& avatar)
{
    // Becomes the card's own layout, so the card must not have one yet.
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    CircularCommonWidget::Options a;
    a.selectionMode = avatar.selectionMode;
    a.selected = avatar.selected;
    a.name = avatar.name;
    a.profilePictureUrl = avatar.pictureUrl;
    auto* shown = new CircularCommonWidget(a, card);
    shown->setObjectName(avatar.objectName);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(shown, 0, Qt::AlignVCenter);
    return row;
}

} // namespace compact_card
