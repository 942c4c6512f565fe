#pragma once

// A desktop table whose first columns stay in place while the others scroll
// sideways. One model feeds two views: the fixed part shows the frozen
// columns, the scrolling part the rest. Both parts keep the same vertical
// offset: a scroll of either moves the other by one jump, with a guard so
// the jump does not echo back. Rows are drawn by the column delegates; no
// widget per cell.
//
// The shell holds no rows, no paging and no sort state of its own beyond
// what it shows: a click on a sortable header emits `sortRequested` with the
// next direction (and, with local sorting on, sorts the model's loaded rows).

#include <QWidget>

#include <memory>

class DtTableView;
class QAbstractItemDelegate;
class QAbstractItemModel;

class DtFrozenTableShell : public QWidget {
    Q_OBJECT
public:
    explicit DtFrozenTableShell(QWidget* parent = nullptr);
    ~DtFrozenTableShell() override;

    // Columns [0, frozenColumns) go to the fixed part. Column widths come from
    // the model's header (dt::ColumnWidthRole, else SizeHintRole).
    void setModel(QAbstractItemModel* model, int frozenColumns);
    QAbstractItemModel* model() const;
    int frozenColumnCount() const;

    void setFrozenWidth(int width);
    int frozenWidth() const;
    void setScrollMinWidth(int width);
    int scrollMinWidth() const;
    // Flush: no border, radius or side margin (the default).
    void setFlush(bool flush);
    bool isFlush() const;
    void setRowHeight(int height);

    void setColumnDelegate(int column, QAbstractItemDelegate* delegate);
    // The shown sort state; column -1 shows none.
    void setSortState(int column, bool ascending);
    int sortColumn() const;
    bool sortAscending() const;
    // When on (the default), a sort request also sorts the model's loaded rows.
    void setLocalSort(bool on);

    DtTableView* frozenView() const;
    DtTableView* scrollView() const;

Q_SIGNALS:
    void sortRequested(int column, bool ascending);
    // A click on a cell whose delegate does not handle clicks itself.
    void rowClicked(int row);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
