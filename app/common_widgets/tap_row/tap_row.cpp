/*
 * Runs the callback on a left release inside the widget; the cursor is set once, since the
 * callback is fixed at construction.
 */
#include "common_widgets/tap_row/tap_row.h"

#include <QMouseEvent>

TapRow::TapRow(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void TapRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap();
}
