/*
 * Paints a table cell in a fixed order: background, divider line, then the content that subclasses
 * may replace through paintContent. The background is chosen anew on each paint from the view's
 * hovered row and the model, so nothing is stored per cell.
 */
#include "common_widgets/desktop/dt_cell_delegate.h"

#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_view.h"

#include <QPainter>

DtCellDelegate::DtCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QRect DtCellDelegate::contentRect(const QStyleOptionViewItem& option)
{
    // The right side gets half the padding: a cell 100 px wide from x 0 has its content from x 12,
    // 82 px wide.
    return option.rect.adjusted(kPadding, 0, -kPadding / 2, 0);
}

bool DtCellDelegate::isHovered(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // An invalid index has row -1, so it is ruled out before the rows are compared.
    return index.isValid() && DtTableView::hoverRowOf(option.widget) == index.row();
}

QColor DtCellDelegate::background(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The first match wins: hover hides a record's mark, and the mark hides the model's own fill.
    if (isHovered(option, index))
        return dt::c(tokens::kTableRowHover);
    // The cast gives null for any other kind of model, which then goes on to its BackgroundRole.
    if (const auto* records = qobject_cast<const DtRecordTableModel*>(index.model());
        records && records->isMarked(index.row()))
        return dt::c(tokens::kSelectedRow);
    // A model may band or tint its rows.
    if (const QVariant fill = index.data(Qt::BackgroundRole); fill.canConvert<QColor>())
        return fill.value<QColor>();
    return dt::c(tokens::kWhite);
}

void DtCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    // The divider takes the last pixel row inside the cell, so it must follow the fill, which
    // would cover it. Content comes after both and can paint over the line.
    painter->fillRect(option.rect, background(option, index));
    painter->fillRect(
        QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), dt::c(tokens::kBorderGrey));
    paintContent(painter, option, index);
    painter->restore();
}

void DtCellDelegate::paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    static const QFont regular = DtCell::fontFor(std::nullopt);
    const QVariant text = index.data(Qt::DisplayRole);
    // Without a display value the cell keeps just its background and divider.
    if (!text.isValid())
        return;
    const QVariant fg = index.data(Qt::ForegroundRole);
    const QVariant font = index.data(Qt::FontRole);
    const QVariant align = index.data(Qt::TextAlignmentRole);
    QColor color = DtCell::defaultColor();
    if (fg.typeId() == QMetaType::QColor)
        color = fg.value<QColor>();
    else if (fg.typeId() == QMetaType::QBrush)
        color = fg.value<QBrush>().color();
    // Only the horizontal part of the model's alignment is passed on, as DtCell::paint always
    // centres the line vertically: AlignRight with AlignVCenter becomes AlignRight.
    DtCell::paint(*painter, contentRect(option), text.toString(), color, font.isValid() ? font.value<QFont>() : regular,
        align.isValid() ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft);
}

QSize DtCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const auto* view = qobject_cast<const DtTableView*>(option.widget);
    // The row height comes from the table view; under any other widget it falls back to 52.
    return { option.rect.width(), view ? view->fixedRowHeight() : 52 };
}
