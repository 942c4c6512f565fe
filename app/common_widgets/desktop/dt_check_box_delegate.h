#pragma once

// The selection column: a compact check box from the model's CheckStateRole;
// a click toggles it through setData.

#include "common_widgets/desktop/dt_cell_delegate.h"

class DtCheckBoxDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    using DtCellDelegate::DtCellDelegate;
    bool handlesClicks() const override { return true; }
    static QRect boxRect(const QRect& cell);

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};
