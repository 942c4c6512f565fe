/*
 * Lays a 24 px glyph over a 40 px tool button as a child widget, the button itself having no icon.
 */
#include "common_widgets/app_bar/arrow_back_button.h"

#include "common_widgets/icons/material_icon.h"

#include <QToolButton>

QToolButton* arrowBackButton(const QString& name, QWidget* parent)
{
    auto* back = new QToolButton(parent);
    back->setObjectName(name);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setAutoRaise(true);
    back->setFixedSize(40, 40);
    auto* arrow = new MaterialIcon(QStringLiteral("arrow_back"), 24, Qt::black, back);
    // (40 - 24) / 2 = 8 centres the glyph.
    arrow->move(8, 8);
    // Lets presses on the glyph reach the button beneath.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    return back;
}
