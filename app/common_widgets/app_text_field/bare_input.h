#pragma once

// The line edit inside a decorated field: the decoration around it draws the
// box, so the edit has no frame, background or padding of its own. Its text is
// drawn in the given font and colour and its hint in the secondary grey.

#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;
class QWidget;

// A new edit named `name` (none when empty) under `parent` (none: the
// decoration or layout it is handed to takes it).
QLineEdit* bareInput(const QString& name, const QFont& font, const QColor& text, QWidget* parent = nullptr);
