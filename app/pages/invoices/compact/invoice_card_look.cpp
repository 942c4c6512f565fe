/*
 * Supplies the painted surface and the vertical layout that goes on it, as two separate calls, so
 * each section can choose its own spacing and margins.
 */
#include "pages/invoices/compact/invoice_card_look.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

namespace invoice_card {

QWidget* card(QWidget* parent)
{
    return new DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 12 }, parent);
}

QVBoxLayout* column(QWidget* card, int spacing, QMargins margins)
{
    auto* v = box::column(card, margins, spacing);
    return v;
}

} // namespace invoice_card
