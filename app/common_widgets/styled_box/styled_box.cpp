/*
 * Creates a named plain widget whose styled-background attribute lets the style sheet's background
 * and border be drawn.
 */
#include "common_widgets/styled_box/styled_box.h"

#include <QWidget>

QWidget* styledBox(const QString& name, const QString& styleSheet, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(styleSheet);
    return box;
}
