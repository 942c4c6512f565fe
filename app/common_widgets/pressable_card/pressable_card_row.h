#pragma once

// The row of a pressable card that starts with its record's round avatar:
// 12 px margins and spacing, the avatar (its check mark while the list
// chooses) named `avatarName`, centred, with clicks going through to the
// card. The card adds the rest to the row.

#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/layout/box_layouts.h"

#include <QHBoxLayout>

inline QHBoxLayout* pressableCardRow(QWidget* card, bool selectionMode, bool selected, const QString& name,
    const QString& pictureUrl, const QString& avatarName)
{
    auto* row = box::row(card, { 12, 12, 12, 12 }, 12);
    CircularCommonWidget::Options a;
    a.selectionMode = selectionMode;
    a.selected = selected;
    a.name = name;
    a.profilePictureUrl = pictureUrl;
    auto* avatar = new CircularCommonWidget(a, card);
    avatar->setObjectName(avatarName);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    return row;
}
