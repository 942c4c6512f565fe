#pragma once

// The one base of the desktop table models: the columns described once
// (title, sort key, width, alignment), the check-box column first when the
// table has one, a selection of record ids that belongs to the model's owner
// (a controller) and is mirrored here, and local sorting by key. A subclass
// keeps its rows, answers the cell roles and says which record a row shows.

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

#include <algorithm>
#include <functional>
#include <span>

struct DtColumnSpec {
    const char* label;
    const char* key; // "" when the column cannot be sorted
    int width; // the cell and the gap before it
    Qt::Alignment align = Qt::AlignLeft; // the header's and the cells' horizontal alignment
};

// The local sort of a desktop table: a header click on the active column
// flips the direction, another column sorts ascending; no second key.
struct DtSortState {
    QString key; // "": the server's order
    bool ascending = true;

    // False for a column that cannot be sorted (an empty key).
    bool clicked(const QString& column)
    {
        if (column.isEmpty())
            return false;
        ascending = column == key ? !ascending : true;
        key = column;
        return true;
    }
};

class DtRecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSelectColumn = 0;

    // The sort key of a column ("" when it cannot be sorted) and back.
    static QString sortKeyOf(std::span<const DtColumnSpec> columns, int column);
    static int columnOfKey(std::span<const DtColumnSpec> columns, const QString& key);
    // -1, 0 or 1.
    static int compareText(const QString& a, const QString& b);
    // -1, 0 or 1 for cell values: numbers, dates and booleans by value,
    // anything else as text without regard to case.
    static int compareValues(const QVariant& a, const QVariant& b);
    // A stable sorted copy by `compare(key, a, b)`; no key: the order given.
    template <class Row, class Compare>
    static QList<Row> sortedBy(QList<Row> rows, const QString& key, bool ascending, Compare compare)
    {
        if (key.isEmpty())
            return rows;
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const int c = compare(key, a, b);
            return ascending ? c < 0 : c > 0;
        });
        return rows;
    }

    // `selectable`: column 0 holds the rows' check boxes.
    explicit DtRecordTableModel(
        std::span<const DtColumnSpec> columns, QObject* parent = nullptr, bool selectable = true);

    std::span<const DtColumnSpec> columns() const { return m_columns; }
    bool isSelectable() const { return m_selectable; }
    void setSelection(const QList<qint64>& ids);
    bool isSelected(qint64 id) const { return m_selected.contains(id); }
    int selectedCount() const { return int(m_selected.size()); }
    // A tick or untick of a row's box; the owner changes the selection.
    std::function<void(qint64 id)> onToggle;
    // The record whose row is drawn marked (one just made); 0: none. The
    // mark is kept by id, whatever rows are set.
    void setMarkedId(qint64 id);
    qint64 markedId() const { return m_marked; }
    bool isMarked(int row) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    virtual qint64 recordId(int row) const = 0;

protected:
    // The check state of the row's box.
    QVariant checkState(int row) const;
    // The column's alignment, vertically centred (Qt::TextAlignmentRole).
    QVariant alignment(int column) const;

    // Reorders the rows in place by `before(a, b)` (stable), keeping
    // persistent indexes (and so the views' current rows) with their records.
    template <class Row, class Less> void reorderRows(QList<Row>& rows, Less before)
    {
        if (rows.size() < 2)
            return;
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QList<int> order(rows.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int l, int r) { return before(rows[l], rows[r]); });
        QList<Row> sorted;
        sorted.reserve(rows.size());
        QList<int> newPosition(rows.size());
        for (int i = 0; i < order.size(); ++i) {
            sorted.append(std::move(rows[order[i]]));
            newPosition[order[i]] = i;
        }
        rows = std::move(sorted);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& i : from)
            to << index(newPosition[i.row()], i.column());
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    std::span<const DtColumnSpec> m_columns;
    QSet<qint64> m_selected;
    qint64 m_marked = 0;
    bool m_selectable;
};
