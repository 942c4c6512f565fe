#pragma once

// The Assigned Status column of the lead tables: the cell's text as a chip,
// green for "Assign" and grey otherwise. It takes no input.

#include "common_widgets/desktop/dt_cell_delegate.h"

class LeadAssignedChipDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
