#pragma once

// A DtRowsTableModel over one page of a longer list that the screen sorts
// and slices: the rows come with the place of the first in the whole list,
// so that the stripes run on from one page to the next.

#include "common_widgets/desktop/dt_rows_table_model.h"
#include "utils/design_tokens.h"

#include <QColor>

template <class Row> class DtPageRowsTableModel : public DtRowsTableModel<Row> {
public:
    using DtRowsTableModel<Row>::DtRowsTableModel;

    void setRows(QList<Row> rows, int firstIndex = 0)
    {
        m_firstIndex = firstIndex;
        DtRowsTableModel<Row>::setRows(std::move(rows));
    }
    // The place of the first row in the whole list.
    int firstIndex() const { return m_firstIndex; }

protected:
    // The row's background: white, and every other row of the whole list
    // the odd-row tint; a `chosen` row the primary blue at 6 % over white.
    QVariant stripe(int row, bool chosen = false) const
    {
        if (chosen)
            return tokens::color(tokens::kRowTintBlue);
        return (m_firstIndex + row) % 2 ? QVariant(tokens::color(tokens::kOddRowTint)) : QVariant(QColor(Qt::white));
    }

private:
    int m_firstIndex = 0;
};
