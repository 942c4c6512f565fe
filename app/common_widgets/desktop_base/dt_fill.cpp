/*
 * Sets the Window colour on a copy of the widget's palette, keeping its other roles, and turns on
 * automatic filling.
 */
#include "common_widgets/desktop_base/dt_fill.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void dtFillBackground(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}
