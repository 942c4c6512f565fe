/*
 * Paints the display text as a chip at the left of the cell, capped at the content's width so that
 * long text cannot run into the next column.
 */
#include "pages/leads/lead_assigned_chip_delegate.h"

#include "common_widgets/desktop/dt_option_chip.h"
#include "utils/design_tokens.h"

void LeadAssignedChipDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect content = contentRect(option);
    const int w = std::min(content.width(), dt_chip::naturalWidth(text));
    // QRect::center() rounds down, hence the + 1: in content 52 high from y 0 the centre is 25 and
    // the chip covers 11 to 40, with 11 pixels free above and below.
    const QRect chip(content.left(), content.center().y() - 15 + 1, w, 30);
    const QColor color = QColor::fromRgba(text == u"Assign" ? tokens::kSuccessGreen : tokens::kSecondaryGrey);
    dt_chip::paintCached(*painter, chip, text, color, background(option, index));
}
