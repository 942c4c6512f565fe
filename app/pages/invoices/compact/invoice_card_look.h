#pragma once

// The white card the compact invoice pages stack their sections in, and its column.

#include <QMargins>

class QVBoxLayout;
class QWidget;

namespace invoice_card {

// White, a grey border, 12 px corners.
QWidget* card(QWidget* parent);
// The card's column: `spacing` between its rows, `margins` inside the border.
QVBoxLayout* column(QWidget* card, int spacing, QMargins margins = QMargins(14, 12, 14, 14));

} // namespace invoice_card
