/*
 * Makes fixed-size tool buttons whose picture is a child widget placed by hand, not the button's
 * own icon.
 */
#include "common_widgets/icons/icon_button.h"

#include "common_widgets/icons/material_icon.h"

#include <QToolButton>

QToolButton* centredGlyphButton(QSize box, const std::function<QWidget*(QWidget* button)>& makeGlyph, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(box);
    QWidget* glyph = makeGlyph(button);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No layout is involved, so the glyph must have its final size when makeGlyph returns: one of
    // 24 px in a box of 40 goes to (40 - 24) / 2 = 8. The place stays right because the button
    // cannot be resized.
    glyph->move((box.width() - glyph->width()) / 2, (box.height() - glyph->height()) / 2);
    return button;
}

QToolButton* iconToolButton(const QString& icon, int iconSize, const QColor& color, QSize box, QWidget* parent)
{
    QToolButton* button = centredGlyphButton(
        box, [&](QWidget* on) -> QWidget* { return new MaterialIcon(icon, iconSize, color, on); }, parent);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}
