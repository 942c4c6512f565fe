#pragma once

// The white card a desktop page that adds one record lays its fields on:
// rounded, a thin border, two columns of equal width 20 px apart and rows
// 16 px apart; and the scrolling page that holds it.

#include <QString>

#include <functional>

class QGridLayout;
class QVBoxLayout;

// The card named `objectName`, added to `into`; its grid.
QGridLayout* dtFormCard(QVBoxLayout* into, const QString& objectName);

// The scrolling page under the page's header, added to `root`: named
// `pageName`, on the shell's background, 24 px around (20 above); `fill`
// lays the page's column, and the room left stays below.
void dtFormPageBody(QVBoxLayout* root, const QString& pageName, const std::function<void(QVBoxLayout* column)>& fill);
