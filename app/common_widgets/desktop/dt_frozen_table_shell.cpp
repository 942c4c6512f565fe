/*
 * Shows one model in two side-by-side table views that behave like a single table. Each view hides
 * the columns the other shows, so rows and column numbers mean the same in both. Scroll bar
 * signals pass through a guarded sync to keep the rows level, hover is mirrored both ways, and
 * clicks from either view end in the shell's own signals. Column widths and visibility are worked
 * out again whenever the model is set or reset or its columns change.
 */
#include "common_widgets/desktop/dt_frozen_table_shell.h"

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_frame.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/layout/box_layouts.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>

// Holds the views and the state they share. `q` must be set before the signals are connected,
// since the click handlers emit through it.
struct DtFrozenTableShell::Private {
    DtFrozenTableShell* q;
    QHBoxLayout* outer = nullptr;
    DtTableFrame* frame = nullptr;
    DtTableView* frozen = nullptr;
    DtTableView* scroll = nullptr;
    // Turns null by itself when the model is destroyed, so the checks below also cover a model
    // that died before the shell.
    QPointer<QAbstractItemModel> model;
    int frozenColumns = 1;
    int frozenWidth = 271;
    int scrollMinWidth = 982;
    bool syncing = false;
    bool localSort = true;
    int sortColumn = -1;
    bool ascending = true;

    // Moves `target` to the offset of `source`; the jump's own change
    // notification comes back here and stops at the guard.
    void sync(DtTableView* target, DtTableView* source)
    {
        if (syncing)
            return;
        // The views receive a first model one after the other, so one may report a change while
        // its partner still has none.
        if (!target->model())
            return;
        // The raw bar values can be compared because both views show the same rows at the height
        // `setRowHeight` gives to both.
        const int to = source->verticalScrollBar()->value();
        if (target->verticalScrollBar()->value() == to)
            return;
        syncing = true;
        target->verticalScrollBar()->setValue(to);
        syncing = false;
    }

    // Splits the columns between the views and sets their widths; it starts again from the model's
    // widths each time, so repeated calls do not add up.
    void applyColumns()
    {
        if (!model)
            return;
        const int n = model->columnCount();
        int scrollSum = 0;
        int lastScroll = -1;
        for (int c = 0; c < n; ++c) {
            const bool isFrozen = c < frozenColumns;
            frozen->setColumnHidden(c, !isFrozen);
            scroll->setColumnHidden(c, isFrozen);
            const int w = dt::columnWidth(*model, c);
            (isFrozen ? frozen : scroll)->setColumnWidth(c, w);
            if (!isFrozen) {
                scrollSum += w;
                lastScroll = c;
            }
        }
        // The scrolling content is never narrower than the minimum width.
        if (lastScroll >= 0 && scrollSum < scrollMinWidth)
            scroll->setColumnWidth(lastScroll, dt::columnWidth(*model, lastScroll) + scrollMinWidth - scrollSum);
        frozen->setFixedWidth(frozenWidth);
    }

    // Marks the sorted column in one header and clears the other by passing -1. With one frozen
    // column, sorting by column 3 gives the fixed header -1 and the scrolling one 3; a
    // `sortColumn` of -1 clears both.
    void applySortState()
    {
        const bool inFrozen = sortColumn >= 0 && sortColumn < frozenColumns;
        frozen->header()->setSortState(inFrozen ? sortColumn : -1, ascending);
        scroll->header()->setSortState(!inFrozen ? sortColumn : -1, ascending);
    }

    void onSortClicked(int column)
    {
        // A new column starts ascending and a repeated click flips it: column 2 sorts up, then
        // down, and a click on column 4 then sorts up again.
        const bool next = column == sortColumn ? !ascending : true;
        sortColumn = column;
        ascending = next;
        applySortState();
        if (localSort && model)
            model->sort(column, next ? Qt::AscendingOrder : Qt::DescendingOrder);
        // Emitted last, so a receiver that reads the shell's sort state or the model's rows
        // already sees the new order.
        Q_EMIT q->sortRequested(column, next);
    }

    void onClicked(DtTableView* view, const QModelIndex& index)
    {
        const auto* delegate = qobject_cast<DtCellDelegate*>(view->itemDelegateForColumn(index.column()));
        if (delegate && delegate->handlesClicks())
            return;
        // A column delegate of some other type cannot be asked whether it handles clicks, so its
        // cells report no row click. Cells without a column delegate do.
        if (!delegate && view->itemDelegateForColumn(index.column()))
            return;
        Q_EMIT q->rowClicked(index.row());
    }

    // While the scrolling part shows its sideways bar, the fixed part keeps
    // a blank bar of the same height, so both viewports are equally tall and
    // the last rows still line up at the very bottom.
    void updateFrozenInset()
    {
        QScrollBar* h = scroll->horizontalScrollBar();
        // An empty range means the columns fit and the bar is not needed.
        const bool shown = h->maximum() > h->minimum();
        frozen->setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
};

DtFrozenTableShell::DtFrozenTableShell(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->outer = box::row(this, { 0, 0, 0, 0 });
    d->frame = new DtTableFrame(this);
    d->outer->addWidget(d->frame);

    auto* row = box::row(d->frame, { 0, 0, 0, 0 }, 0);
    d->frozen = new DtTableView(d->frame);
    d->frozen->setObjectName(QStringLiteral("frozenPart"));
    d->frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dt::styleBlankScrollBar(d->frozen->horizontalScrollBar());
    d->scroll = new DtTableView(d->frame);
    d->scroll->setObjectName(QStringLiteral("scrollPart"));
    d->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dt::styleScrollBars(d->scroll);

    row->addWidget(d->frozen);
    row->addWidget(dt::verticalDivider(d->frame));
    row->addWidget(d->scroll, 1);

    connect(d->frozen->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { d->sync(d->scroll, d->frozen); });
    connect(d->scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { d->sync(d->frozen, d->scroll); });
    // A range change can clamp one part only (e.g. when the bottom inset moves).
    connect(d->scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { d->sync(d->frozen, d->scroll); });
    connect(d->scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { d->updateFrozenInset(); });

    connect(d->frozen, &DtTableView::hoverRowChanged, d->scroll, &DtTableView::setHoverRow);
    connect(d->scroll, &DtTableView::hoverRowChanged, d->frozen, &DtTableView::setHoverRow);
    for (DtTableView* view : { d->frozen, d->scroll }) {
        connect(view->header(), &DtHeaderView::sortClicked, this, [this](int c) { d->onSortClicked(c); });
        connect(view, &QAbstractItemView::clicked, this, [this, view](const QModelIndex& i) { d->onClicked(view, i); });
    }
    // Runs at the end because it needs both `frame` and `outer`.
    setFlush(true);
}

DtFrozenTableShell::~DtFrozenTableShell() = default;

void DtFrozenTableShell::setModel(QAbstractItemModel* model, int frozenColumns)
{
    // Drops only the old model's connections to the shell; left in place, its resets would keep
    // laying out columns for the new model.
    if (d->model)
        disconnect(d->model, nullptr, this, nullptr);
    d->model = model;
    d->frozenColumns = std::max(0, frozenColumns);
    d->frozen->setModel(model);
    d->scroll->setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { d->applyColumns(); });
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] { d->applyColumns(); });
        connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { d->applyColumns(); });
    }
    // Must follow both `setModel` calls: a view can only hide and size columns its header already
    // knows.
    d->applyColumns();
    d->applySortState();
}

QAbstractItemModel* DtFrozenTableShell::model() const
{
    return d->model;
}

int DtFrozenTableShell::frozenColumnCount() const
{
    return d->frozenColumns;
}

void DtFrozenTableShell::setFrozenWidth(int width)
{
    d->frozenWidth = width;
    d->frozen->setFixedWidth(width);
}

int DtFrozenTableShell::frozenWidth() const
{
    return d->frozenWidth;
}

void DtFrozenTableShell::setScrollMinWidth(int width)
{
    d->scrollMinWidth = width;
    d->applyColumns();
}

int DtFrozenTableShell::scrollMinWidth() const
{
    return d->scrollMinWidth;
}

void DtFrozenTableShell::setFlush(bool flush)
{
    d->frame->setFlush(flush);
    // Without flush, the frame stands 24 px in from each side.
    d->outer->setContentsMargins(flush ? 0 : 24, 0, flush ? 0 : 24, 0);
}

bool DtFrozenTableShell::isFlush() const
{
    return d->frame->isFlush();
}

void DtFrozenTableShell::setRowHeight(int height)
{
    d->frozen->setRowHeight(height);
    d->scroll->setRowHeight(height);
}

void DtFrozenTableShell::setColumnDelegate(int column, QAbstractItemDelegate* delegate)
{
    // Item views do not take ownership of a delegate, so one without a parent is adopted here and
    // lives as long as the shell. One that has a parent stays with it.
    if (delegate && !delegate->parent())
        delegate->setParent(this);
    (column < d->frozenColumns ? d->frozen : d->scroll)->setItemDelegateForColumn(column, delegate);
}

// Changes only what the headers show: it neither sorts the model nor emits `sortRequested`.
void DtFrozenTableShell::setSortState(int column, bool ascending)
{
    d->sortColumn = column;
    d->ascending = ascending;
    d->applySortState();
}

int DtFrozenTableShell::sortColumn() const
{
    return d->sortColumn;
}

bool DtFrozenTableShell::sortAscending() const
{
    return d->ascending;
}

void DtFrozenTableShell::setLocalSort(bool on)
{
    // When off, the rows keep their order until whoever receives `sortRequested` changes it.
    d->localSort = on;
}

DtTableView* DtFrozenTableShell::frozenView() const
{
    return d->frozen;
}

DtTableView* DtFrozenTableShell::scrollView() const
{
    return d->scroll;
}
