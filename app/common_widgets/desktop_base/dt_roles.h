#pragma once

// The item roles the desktop table kit reads. A screen's own table model
// answers these beside Qt's (DisplayRole for the cell's value, CheckStateRole
// for the selection column, ForegroundRole and FontRole to override a text
// cell's colour and weight), so any model can be shown by the kit's views
// and delegates.

#include <Qt>

namespace dt {

enum Role {
    SortValueRole = Qt::UserRole + 400, // the value sorted on (DisplayRole when absent)
    ImageUrlRole, // an avatar cell's picture address
    SubtitleRole, // an avatar cell's second line
    RowIdRole, // the record's id

    // Header roles (headerData, horizontal).
    SortableRole, // bool: the column can be sorted
    ColumnWidthRole, // int: the column's width in logical pixels
};

} // namespace dt
