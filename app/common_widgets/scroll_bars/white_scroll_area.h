#pragma once

// A scroll area without frame or sideways bar, white through its palette
// (no style sheet: one would take the colours of what it holds away).

#include <QString>

class QScrollArea;
class QWidget;

// Named `name`, under `parent`; the caller sets its widget.
QScrollArea* whiteScrollArea(const QString& name, QWidget* parent = nullptr);
