#pragma once

// The look shared by every filter row of the filter drawer: the label above
// each control and the decoration of every field and box (dense, white,
// 1 px light grey outline, 1.4 px blue while focused, radius 6).

#include "common_widgets/app_text_field/input_decorations.h"

class QLabel;
class QWidget;

// The text at 12 px, weight 500, in the text colour.
QLabel* filterFieldLabel(const QString& text, QWidget* parent = nullptr);

InputDecoration filterInputDecoration();

namespace filter_style {
inline constexpr int kFieldHeight = 40;
inline constexpr int kRowGap = 16; // below every row
inline constexpr int kLabelGap = 6; // between a label and its control
} // namespace filter_style
