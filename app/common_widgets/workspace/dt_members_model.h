#pragma once

// The table model of a saved list's members: the rows of the page shown,
// each with its check box and its own id (the membership's, through
// core::recordIdOf), and the name column drawn as the link it is (accent
// colour, semi-bold). A page's model names its columns, answers each cell's
// text (`cellText`) and sorts by the text of a key (`sortedByText`).

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "core/list_state.h"

#include <QList>

template <class T> class DtMembersModel : public DtRecordTableModel {
public:
    DtMembersModel(std::span<const DtColumnSpec> columns, int nameColumn, QObject* parent)
        : DtRecordTableModel(columns, parent)
        , m_nameColumn(nameColumn)
    {
    }

    // A stable copy of `rows` ordered by `text(row, key)` compared as text.
    template <class Text> static QList<T> sortedByText(QList<T> rows, const QString& key, bool ascending, Text text)
    {
        return sortedBy(std::move(rows), key, ascending,
            [&text](const QString& k, const T& a, const T& b) { return compareText(text(a, k), text(b, k)); });
    }

    void setRows(QList<T> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const T& rowAt(int row) const { return m_rows.at(row); }

    qint64 recordId(int row) const override { return core::recordIdOf(m_rows.at(row)); }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!checkIndex(i, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const T& row = m_rows.at(i.row());
        const bool isName = i.column() == m_nameColumn;
        switch (role) {
        case Qt::DisplayRole:
            return i.column() == kSelectColumn ? QVariant() : QVariant(cellText(row, i.column()));
        case Qt::CheckStateRole:
            return i.column() == kSelectColumn ? checkState(i.row()) : QVariant();
        case Qt::TextAlignmentRole:
            return alignment(i.column());
        case Qt::ForegroundRole:
            return isName ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
        case Qt::FontRole:
            return isName ? QVariant(dt::font(13, 600)) : QVariant();
        case dt::RowIdRole:
            return core::recordIdOf(row);
        default:
            return {};
        }
    }

protected:
    // The text of `column` (never the check-box column) for `row`.
    virtual QString cellText(const T& row, int column) const = 0;

private:
    int m_nameColumn;
    QList<T> m_rows;
};
