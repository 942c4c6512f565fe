#pragma once

// Form captions shared by the meeting forms and the other compact forms:
// a "*" anywhere in the caption becomes a red required mark at its end.

#include <QString>

class QLabel;
class QWidget;

namespace meeting_helper {

// The caption's markup: the text without its "*"s, trimmed and escaped,
// followed by a red " *" when the text held one.
QString labelHtml(const QString& text);

QLabel* label(const QString& text, QWidget* parent = nullptr);

} // namespace meeting_helper
