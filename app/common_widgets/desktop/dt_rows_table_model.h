#pragma once

// A desktop table model that holds its records as a list, one a row in the
// order given, with the check-box column first: the rows, their count and
// ids, and the roles every such table answers alike (the cell's text and
// sort value from `display`, the check box, the alignment, the row's id).
// A subclass says what a cell shows and how it looks (`styled`: colours,
// fonts, tooltips); what it formats once per row it makes in `rowsSet`.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "core/list_state.h"

#include <QList>

template <class Row> class DtRowsTableModel : public DtRecordTableModel {
public:
    using DtRecordTableModel::DtRecordTableModel;

    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        rowsSet();
        endResetModel();
    }
    const Row& rowAt(int row) const { return m_rows.at(row); }
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    qint64 recordId(int row) const override { return core::recordIdOf(m_rows.at(row)); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const int row = index.row();
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case dt::SortValueRole:
            return column == kSelectColumn ? QVariant() : display(row, column);
        case Qt::CheckStateRole:
            return column == kSelectColumn && checkable(row) ? checkState(row) : QVariant();
        case Qt::TextAlignmentRole:
            return alignment(column);
        case dt::RowIdRole:
            return recordId(row);
        default:
            return styled(row, column, role);
        }
    }

protected:
    // The text (or value) of a cell past the check box.
    virtual QVariant display(int row, int column) const = 0;
    // Any other role of a cell; none by default.
    virtual QVariant styled(int row, int column, int role) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        Q_UNUSED(role);
        return {};
    }
    // Whether the row has a check box.
    virtual bool checkable(int row) const
    {
        Q_UNUSED(row);
        return true;
    }
    // Runs inside the reset, once the rows are in.
    virtual void rowsSet() { }

    QList<Row> m_rows;
};
