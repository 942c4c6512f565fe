/*
 * Sets up a table view with fixed row heights and without Qt's selection or editing, and tracks
 * the row under the mouse. Mouse moves, leaving and wheel scrolling all pass through setHoverRow,
 * which repaints the two rows concerned and then signals the change. Painting code can ask for the
 * row through hoverRowOf.
 */
#include "common_widgets/desktop/dt_table_view.h"

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_style.h"

#include <QMouseEvent>
#include <QScrollBar>

DtTableView::DtTableView(QWidget* parent)
    : QTableView(parent)
{
    setHorizontalHeader(new DtHeaderView(this));
    verticalHeader()->hide();
    // Lifts the style's minimum, which could otherwise hold rows taller than setRowHeight asks.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, moves arrive only while a button is held, and hovering would go unnoticed.
    setMouseTracking(true);
    setCornerButtonEnabled(false);
    setItemDelegate(new DtCellDelegate(this));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    verticalScrollBar()->setSingleStep(24);
}

DtHeaderView* DtTableView::header() const
{
    // Valid as long as the header installed by the constructor is not replaced by one of another
    // class.
    return static_cast<DtHeaderView*>(horizontalHeader());
}

void DtTableView::setRowHeight(int height)
{
    m_rowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
}

int DtTableView::hoverRowOf(const QWidget* view)
{
    // Any other widget, or null, gives -1, the same as no hovered row.
    const auto* v = qobject_cast<const DtTableView*>(view);
    return v ? v->m_hoverRow : -1;
}

void DtTableView::setHoverRow(int row)
{
    if (row == m_hoverRow)
        return;
    const int old = m_hoverRow;
    m_hoverRow = row;
    updateRow(old);
    updateRow(row);
    Q_EMIT hoverRowChanged(row);
}

void DtTableView::updateRow(int row)
{
    // The old row may have gone with a shorter model, and -1 stands for none.
    if (row < 0 || !model() || row >= model()->rowCount())
        return;
    const int y = rowViewportPosition(row);
    // Covers the full viewport width, including the space beyond the last column.
    viewport()->update(QRect(0, y, viewport()->width(), rowHeight(row)));
}

void DtTableView::mouseMoveEvent(QMouseEvent* event)
{
    // Below the last row rowAt gives -1, which clears the hover.
    setHoverRow(rowAt(event->position().toPoint().y()));
    QTableView::mouseMoveEvent(event);
}

void DtTableView::leaveEvent(QEvent* event)
{
    setHoverRow(-1);
    QTableView::leaveEvent(event);
}

void DtTableView::wheelEvent(QWheelEvent* event)
{
    QTableView::wheelEvent(event);
    // The rows moved under a still mouse: the hovered row is another one now.
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(at))
        setHoverRow(rowAt(at.y()));
}
