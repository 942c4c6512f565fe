#include "pages/invoices/compact/invoice_card_look.h"

#include "common_widgets/desktop/dt_painted_card.h"
#include "utils/design_tokens.h"

#include <QVBoxLayout>

namespace invoice_card {

QWidget* card(QWidget* parent)
{
    return new DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 12 }, parent);
}

QVBoxLayout* column(QWidget* card, int spacing, QMargins margins)
{
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(margins);
    v->setSpacing(spacing);
    return v;
}

} // namespace invoice_card
