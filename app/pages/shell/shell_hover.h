#pragma once

// The shell's pressable rows and icon buttons show the pointer over them
// and a press as a grey box with 8 px corners behind their content.

#include <QAbstractButton>

class QPainter;

// Paints the box of `button` when the pointer is over it (`hoverAlpha` of
// grey) or it is held down (`downAlpha`); nothing otherwise.
void paintShellHoverBox(QPainter& p, const QAbstractButton& button, double hoverAlpha, double downAlpha);
