/*
 * Left presses start the press helper, whose callback emits longPressed; a left release emits
 * tapped only when the helper's release() returns true. Other buttons take QWidget's default
 * handling.
 */
#include "pages/shared/lists/long_press_tile.h"

#include <QMouseEvent>

LongPressTile::LongPressTile(int ms, QWidget* parent)
    : QWidget(parent)
    , m_press(this, ms, [this] { Q_EMIT longPressed(); })
{
    setCursor(Qt::PointingHandCursor);
}

void LongPressTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_press.press();
}

void LongPressTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (m_press.release(event))
        Q_EMIT tapped();
}
