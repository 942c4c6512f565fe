#pragma once

// A widget's background filled with one colour through its palette (no
// style sheet: see the README's pages that open fast).

class QColor;
class QWidget;

void dtFillBackground(QWidget* widget, const QColor& colour);
