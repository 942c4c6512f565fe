#pragma once

// The white card a desktop page that adds one record lays its fields on:
// rounded, a thin border, two columns of equal width 20 px apart and rows
// 16 px apart.

#include <QString>

class QGridLayout;
class QVBoxLayout;

// The card named `objectName`, added to `into`; its grid.
QGridLayout* dtFormCard(QVBoxLayout* into, const QString& objectName);
