#pragma once

// Two widgets side by side on a row of their own, each taking half its
// width, `spacing` apart (two form fields on one line).

class QWidget;

namespace box {

QWidget* halves(QWidget* left, QWidget* right, int spacing, QWidget* parent);

} // namespace box
