/*
 * Paints a cell's check box from the model's CheckStateRole and, on a left release inside the
 * cell, writes the opposite state back through setData. It adds no state of its own, so the box
 * shows what the model answers at the next paint.
 */
#include "common_widgets/desktop/dt_check_box_delegate.h"

#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QMouseEvent>
#include <QPainter>

QRect DtCheckBoxDelegate::boxRect(const QRect& cell)
{
    return { cell.left() + kPadding, cell.center().y() - 8, 16, 16 };
}

void DtCheckBoxDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const QRect box = boxRect(option.rect);
    dt_paint_cache::drawCached(
        *painter, box.topLeft(), box.size(), checked ? QStringLiteral("dtCheckBox|1") : QStringLiteral("dtCheckBox|0"),
        [&](QPainter& p) {
            // Drawn from (0, 0), since the place in the cell is handed to drawCached separately
            // and the key names only the state.
            const QRect local(QPoint(0, 0), box.size());
            if (checked) {
                dt::paintBox(p, local, 3, dt::c(tokens::kBrandBlue), Qt::transparent);
                icons::paint(p, QRectF(local).adjusted(1, 1, -1, -1), QStringLiteral("check"), Qt::white);
            } else {
                dt::paintBox(p, local, 3, Qt::white, dt::c(tokens::kSlateBorder), 1.5);
            }
        },
        background(option, index));
}

bool DtCheckBoxDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Claimed without a change, as the toggle waits for the release. A double click brings two
    // releases and so toggles twice.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    // Only Checked turns to Unchecked; a partial or missing state becomes Checked.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
