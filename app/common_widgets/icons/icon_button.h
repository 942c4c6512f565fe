#pragma once

// A tool button that is only a glyph (close, back, clear, the eye of a
// password field): auto-raised, with the pointing hand, of a fixed size, its
// glyph centred and letting clicks through to the button. The caller names
// it and connects its click.

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>

class QToolButton;
class QWidget;

// `makeGlyph` makes the glyph (a widget of fixed size) on the button it is given.
QToolButton* centredGlyphButton(QSize box, const std::function<QWidget*(QWidget* button)>& makeGlyph, QWidget* parent);

// The Material icon `icon` (`iconSize` pixels in `color`) on a borderless,
// transparent button of `box`.
QToolButton* iconToolButton(const QString& icon, int iconSize, const QColor& color, QSize box, QWidget* parent);
