#pragma once

// The plain back button of a bar over a web page: the black "arrow_back"
// glyph in a 40 px square that raises under the pointer, "Back" to the
// screen reader. The caller connects its click.

class QString;
class QToolButton;
class QWidget;

QToolButton* arrowBackButton(const QString& name, QWidget* parent);
