#pragma once

// A general table model for the desktop tables: columns described once,
// rows as lists of cell values, a selection of row ids, and a local sort of
// the loaded rows. Screens with a record model of their own answer the same
// roles (dt_roles.h) instead.
//
// Cells are shown as they are stored; an avatar column reads its picture
// from another cell (`imageCell`), so one row carries everything its
// delegates draw.

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QVariant>

struct DtColumn {
    QString key;
    QString label;
    int width = 120;
    bool sortable = false;
    Qt::Alignment align = Qt::AlignLeft;
    int imageCell = -1; // cell holding the avatar's picture address
    int subtitleCell = -1; // cell holding the avatar's second line
};

struct DtRow {
    QVariant id;
    QList<QVariant> cells; // one per column, then any extra cells
};

class DtTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DtTableModel(QObject* parent = nullptr);
    ~DtTableModel() override;

    void setColumns(QList<DtColumn> columns);
    const QList<DtColumn>& columns() const { return m_columns; }

    // Replaces all rows (a new page); the selection keeps only ids still shown.
    void setRows(QList<DtRow> rows);
    void appendRows(QList<DtRow> rows);
    // Replaces one row in place (same position), e.g. after an inline edit.
    void replaceRow(int row, DtRow value);
    const DtRow& rowAt(int row) const { return m_rows.at(row); }
    const QList<DtRow>& rows() const { return m_rows; }
    int rowOf(const QVariant& id) const;

    // The column whose cells are the selection check boxes; -1 for none.
    void setCheckColumn(int column);
    int checkColumn() const { return m_checkColumn; }
    QList<QVariant> selectedIds() const; // in row order
    int selectedCount() const { return int(m_selected.size()); }
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    void clearSelection();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sorts the loaded rows (stable; empty values last in either direction).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void selectionChanged();

private:
    static QString key(const QVariant& id) { return id.toString(); }
    void notifyCheckColumn();

    QList<DtColumn> m_columns;
    QList<DtRow> m_rows;
    QSet<QString> m_selected;
    int m_checkColumn = -1;
};
