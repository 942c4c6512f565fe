/*
 * Keeps its row of content at a fixed height and turns the stronger wheel axis into a move of the
 * hidden horizontal bar.
 */
#include "common_widgets/desktop/dt_horizontal_scroll_area.h"

#include <QScrollBar>
#include <QWheelEvent>

DtHorizontalScrollArea::DtHorizontalScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void DtHorizontalScrollArea::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    // A usual wheel notch down reports -120, which moves the row 60 px to the right; the bar
    // clamps the value at both ends.
    bar->setValue(bar->value() - step / 2);
    event->accept();
}
