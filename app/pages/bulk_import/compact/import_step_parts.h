#pragma once

// The small parts every step of the compact import stepper draws with; only
// the steps' own files include it.

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace import_compact {

// A step's text in `style`, named `name` when one is given.
QLabel* stepText(const QString& text, const QString& style, QWidget* parent, const QString& name = {});
// The style of a field's label.
const QString& labelStyle();
// A column laid out on `w`, `margin` on every side.
QVBoxLayout* column(QWidget* w, int margin = 0, int spacing = 12);
// A step's title over its grey explanation.
void stepHeading(QVBoxLayout* layout, const QString& title, const QString& explanation, QWidget* step);

} // namespace import_compact
