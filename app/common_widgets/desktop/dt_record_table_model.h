#pragma once

// The base of the desktop tables whose rows are records of one kind: the
// columns described once (title, sort key, width), the check-box column
// first, a selection of record ids that belongs to a controller and is
// mirrored here, and local sorting by key. A subclass keeps its rows and
// answers the cell roles.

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

    explicit DtRecordTableModel(std::span<const DtColumnSpec> columns, QObject* parent = nullptr);

    void setSelection(const QList<qint64>& ids);
    bool isSelected(qint64 id) const { return m_selected.contains(id); }
    // A tick or untick of a row's box; the owner changes the selection.
    std::function<void(qint64 id)> onToggle;

    int columnCount(const QModelIndex& parent = {}) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    virtual qint64 recordId(int row) const = 0;
    // The check state of the row's box.
    QVariant checkState(int row) const;

private:
    std::span<const DtColumnSpec> m_columns;
    QSet<qint64> m_selected;
};
