#pragma once

// A yes/no column drawn as DtStatusCircle from the cell's boolean value.

#include "common_widgets/desktop/dt_cell_delegate.h"

class DtStatusCircleDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    explicit DtStatusCircleDelegate(int size = 18, QObject* parent = nullptr);

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_size;
};
