/*
 * Builds a frameless, vertically scrolling area that is white through its palette, not a style
 * sheet.
 */
#include "common_widgets/scroll_bars/white_scroll_area.h"

#include <QScrollArea>

QScrollArea* whiteScrollArea(const QString& name, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Works on a copy, since palette() is read-only; child widgets inherit both colours unless
    // they set their own.
    QPalette white = scroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    scroll->setPalette(white);
    return scroll;
}
