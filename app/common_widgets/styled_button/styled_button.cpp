/*
 * Creates a named push button with its own style sheet and pointing hand; connecting its click is
 * left to the caller.
 */
#include "common_widgets/styled_button/styled_button.h"

#include <QPushButton>

QPushButton* styledButton(const QString& text, const QString& name, const QString& styleSheet, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(styleSheet);
    return button;
}
