#pragma once

// The caption above a compact form field: a "*" anywhere in the caption
// becomes a red required mark at its end.

#include <QString>

class QLabel;
class QWidget;

// The caption's markup: the text without its "*"s, trimmed and escaped,
// followed by a red " *" when the text held one.
QString fieldCaptionHtml(const QString& text);

QLabel* fieldCaption(const QString& text, QWidget* parent = nullptr);
