#pragma once

// The row a compact list card (a company, a business) lays out: 12 px
// margins and gaps, and first the card's round avatar with its name,
// picture and selection, which lets clicks through to the card.

#include <QString>

class QHBoxLayout;
class QWidget;

namespace compact_card {

struct Avatar {
    QString name;
    QString pictureUrl;
    bool selectionMode = false;
    bool selected = false;
    QString objectName;
};

QHBoxLayout* avatarRow(QWidget* card, const Avatar& avatar);

} // namespace compact_card
