#pragma once

// The base of the desktop record tables whose name column opens the record
// (the company, lead, deal and contact workspaces): the records one a row in
// the order given (the screen sorts and slices), what each row shows that is
// costly to compute made once when the rows are set (`Shown`), the columns
// described once in the subclass's `kColumns` with their sort keys, and the
// roles such a row answers: the check box in the first column, the name in
// blue at weight 600 with the record's picture, the full text of the tipped
// columns as their tooltip, and the record's id. The selection belongs to
// the list's controller and is mirrored here, a tick is reported through
// `onToggle`. A subclass says what a cell shows (`display`) and, where it
// has them, the name's picture and other cells' colours.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QList>
#include <QVariant>

template <class Derived, class Row, class Shown> class DtLinkedRecordTableModel : public DtRecordTableModel {
public:
    static constexpr int kNameColumn = 1;
    // The check box and the name stay in place as the other columns scroll.
    static constexpr int kFrozenColumns = 2;
    static constexpr int kRowHeight = 48;

    // The sort key of a column ("" when it cannot be sorted) and back.
    static QString sortKey(int column) { return sortKeyOf(Derived::kColumns, column); }
    static int columnOf(const QString& key) { return columnOfKey(Derived::kColumns, key); }

    const QList<Row>& rows() const { return m_rows; }
    const Row& rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const int row = index.row();
        const int column = index.column();
        const bool name = column == kNameColumn;
        switch (role) {
        case Qt::DisplayRole:
        case dt::SortValueRole:
            return column == kSelectColumn ? QVariant() : display(row, column);
        case Qt::CheckStateRole:
            return column == kSelectColumn ? checkState(row) : QVariant();
        case Qt::ForegroundRole:
            return name ? QVariant(dt::c(tokens::kBrandBlue)) : foreground(row, column);
        case Qt::FontRole:
            return name ? QVariant(dt::font(13, 600)) : QVariant();
        case Qt::ToolTipRole:
            return m_tips.contains(column) ? QVariant(plainToolTip(display(row, column).toString())) : QVariant();
        case dt::ImageUrlRole:
            return name ? QVariant(picture(row)) : QVariant();
        case dt::RowIdRole:
            return m_rows.at(row).id;
        default:
            return {};
        }
    }

protected:
    // `tips`: the columns whose full text is their tooltip.
    DtLinkedRecordTableModel(QList<int> tips, QObject* parent)
        : DtRecordTableModel(Derived::kColumns, parent)
        , m_tips(std::move(tips))
    {
    }

    qint64 recordId(int row) const override { return m_rows.at(row).id; }

    // Puts in the rows, each with `shown(row)`, in one reset.
    template <class MakeShown> void resetRows(QList<Row> rows, MakeShown shown)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_shown.clear();
        m_shown.reserve(m_rows.size());
        for (const Row& r : std::as_const(m_rows))
            m_shown.append(shown(r));
        endResetModel();
    }
    const Shown& shownAt(int row) const { return m_shown.at(row); }

    // The text (or value) of a cell past the check box.
    virtual QVariant display(int row, int column) const = 0;
    // The address of the picture beside the name; none by default.
    virtual QString picture(int row) const
    {
        Q_UNUSED(row);
        return {};
    }
    // The text colour of a cell past the name; the table's by default.
    virtual QVariant foreground(int row, int column) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        return {};
    }

    QList<Row> m_rows;

private:
    QList<Shown> m_shown;
    QList<int> m_tips;
};
