#pragma once

// A painted card with its layout in one call: the card of `look` under
// `parent`, a layout of type `Box` in it with the margins given and, when
// `spacing` is not negative, that spacing.
//
//     auto [card, column] = dtCardBox(DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 },
//         parent, { 14, 14, 14, 14 }, 10);

#include "common_widgets/desktop_base/dt_painted_card.h"

#include <QMargins>
#include <QVBoxLayout>

template <class Box> struct DtCardBox {
    DtPaintedCard* card;
    Box* layout;
};

template <class Box = QVBoxLayout>
DtCardBox<Box> dtCardBox(const DtCardLook& look, QWidget* parent, const QMargins& margins, int spacing = -1)
{
    auto* card = new DtPaintedCard(look, parent);
    auto* layout = new Box(card);
    layout->setContentsMargins(margins);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return { card, layout };
}
