#pragma once

// The partners table's Type column: the type in a bordered pill of its
// kind's colours, cut with "…"; "—" for none.

#include "common_widgets/desktop/dt_cell_delegate.h"

class PartnerTypeChipDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
