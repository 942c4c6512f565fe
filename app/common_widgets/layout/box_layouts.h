#pragma once

// The column or row a widget lays its children out in, with its margins and
// the spacing between them set: what every box of a page begins with.

#include <QHBoxLayout>
#include <QMargins>
#include <QVBoxLayout>

namespace box {

// A column on `owner` (none: for the caller to add to another layout); without
// `spacing`, the style's.
QVBoxLayout* column(QWidget* owner, const QMargins& margins, int spacing);
QVBoxLayout* column(QWidget* owner, const QMargins& margins);
// A row on `owner` (none: for the caller to add to another layout); without
// `spacing`, the style's.
QHBoxLayout* row(QWidget* owner, const QMargins& margins, int spacing);
QHBoxLayout* row(QWidget* owner, const QMargins& margins);

} // namespace box
