#pragma once

// A plain widget that paints the background and border its own style sheet
// gives it (a leaf box of a sheet or a compact screen), named `name`: the
// three steps every such box repeats.

#include <QString>

class QWidget;

QWidget* styledBox(const QString& name, const QString& styleSheet, QWidget* parent = nullptr);
