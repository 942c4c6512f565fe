/*
 * Lays option rows out in a column and turns a drag on a row's handle into a report of where it
 * was dropped. setRows() fills m_rows and m_handles in step, so a press caught by eventFilter()
 * yields the row's index. startDrag() records the row geometries in m_slots and grabs the mouse,
 * so the moves and the release arrive at the list itself, where gapAt() measures the pointer
 * against those recorded slots. The list does not change its own order: a release restores the
 * layout and leaves the reordering to m_onDrop.
 */
#include "pages/customization/option_drag_list.h"

#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QLatin1String kOptionRowPrefix("optionRow:");

} // namespace

void OptionDragList::nameRow(QWidget* row, const QString& label)
{
    row->setObjectName(QString(kOptionRowPrefix + label));
}

QWidget* OptionDragList::rowOf(const QString& label) const
{
    const QString name = kOptionRowPrefix + label;
    for (QWidget* r : m_rows)
        if (r->objectName() == name)
            return r;
    return nullptr;
}

QStringList OptionDragList::labels() const
{
    QStringList out;
    for (QWidget* r : m_rows)
        out << r->objectName().mid(kOptionRowPrefix.size());
    return out;
}

QWidget* OptionDragList::handleOf(QWidget* row)
{
    return row ? row->findChild<QWidget*>(QStringLiteral("dragHandle")) : nullptr;
}

QWidget* OptionDragList::buttonOf(QWidget* row, const QString& tooltip)
{
    if (!row)
        return nullptr;
    for (auto* b : row->findChildren<DtIconButton*>())
        if (b->toolTip() == tooltip)
            return b;
    return nullptr;
}

OptionDragList::OptionDragList(std::function<void(int, int)> onDrop, QWidget* parent)
    : QWidget(parent)
    , m_onDrop(std::move(onDrop))
{
    setObjectName(QStringLiteral("optionRows"));
    m_column = box::column(this, { 1, 1, 1, 1 }, 0);
}

void OptionDragList::setRows(const QList<QPair<QWidget*, QWidget*>>& rowsAndHandles)
{
    // m_dragFrom indexes the rows deleted below, so a drag still under way ends here and gives the
    // mouse back.
    if (m_dragFrom >= 0) {
        releaseMouse();
        m_dragFrom = -1;
    }
    // The rows are deleted at once: pointers obtained earlier from rows() or rowOf() are invalid
    // after this call.
    for (QWidget* r : m_rows)
        delete r;
    m_rows.clear();
    m_handles.clear();
    for (const auto& [row, handle] : rowsAndHandles) {
        row->setParent(this);
        m_rows.append(row);
        // A null handle is stored too, to keep the indexes in line with m_rows; such a row can't
        // be dragged.
        m_handles.append(handle);
        if (handle)
            handle->installEventFilter(this);
        m_column->addWidget(row);
    }
    m_column->activate();
}

bool OptionDragList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int index = int(m_handles.indexOf(static_cast<QWidget*>(watched)));
        auto* e = static_cast<QMouseEvent*>(event);
        if (index >= 0 && e->button() == Qt::LeftButton) {
            startDrag(index, e->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OptionDragList::startDrag(int index, QPoint globalPos)
{
    // The geometries are taken before the dragged row moves, so the gaps stay put during the drag.
    m_slots.clear();
    for (QWidget* r : m_rows)
        m_slots.append(r->geometry());
    m_dragFrom = index;
    m_dropGap = index;
    m_rows[index]->raise();
    m_grabOffset = m_rows[index]->mapFromGlobal(globalPos).y();
    grabMouse(Qt::ClosedHandCursor);
    update();
}

void OptionDragList::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragFrom < 0)
        return;
    QWidget* moving = m_rows[m_dragFrom];
    // In a 200 px list a 40 px row keeps its top within 0 to 160. The inner max matters because
    // std::clamp needs an upper bound no lower than 0.
    const int y = std::clamp(int(e->position().y()) - m_grabOffset, 0, std::max(0, height() - moving->height()));
    moving->move(moving->x(), y);
    m_dropGap = gapAt(int(e->position().y()));
    update();
}

void OptionDragList::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_dragFrom < 0)
        return;
    releaseMouse();
    const int from = m_dragFrom;
    // gapAt() skips the dragged row through m_dragFrom, so it must run before the reset; the reset
    // in turn precedes m_onDrop, so a setRows() from there finds no drag to end.
    const int gap = gapAt(int(e->position().y()));
    m_dragFrom = -1;
    m_dropGap = -1;
    // Put the row back; a changed order rebuilds the rows.
    m_column->invalidate();
    m_column->activate();
    update();
    if (m_onDrop)
        m_onDrop(from, gap);
}

void OptionDragList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_framed)
        dt::paintBox(p, rect(), 10, Qt::white, dt::c(tokens::kBorderGrey));
    if (m_dragFrom >= 0 && m_dropGap >= 0 && !m_slots.isEmpty()) {
        // The gap after the last row has no slot of its own, so its line sits at the last row's
        // bottom.
        const int y = m_dropGap < m_slots.size() ? m_slots[m_dropGap].top() : m_slots.back().bottom();
        p.fillRect(QRect(8, y - 1, width() - 16, 3), dt::c(tokens::kBrandBlue));
    }
}

// The gap before the first row (other than the dragged one) whose middle
// lies below the pointer.
int OptionDragList::gapAt(int y) const
{
    int gap = 0;
    // With three 40 px rows starting at 0, 40 and 80, the middles are 19, 59 and 99. Dragging row
    // 0 to y 70 passes only the middle of row 1, which gives gap 2.
    for (int i = 0; i < m_slots.size(); ++i)
        if (i != m_dragFrom && y > m_slots[i].center().y())
            gap = i + 1;
    return gap;
}
