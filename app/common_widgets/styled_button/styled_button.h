#pragma once

// A push button drawn by a style sheet of its own (a leaf control may carry
// one), named `name` and showing the pointing hand: the set-up every such
// button of the sheets and compact screens repeats. Its size, flatness and
// press handling stay the caller's.

#include <QString>

class QPushButton;
class QWidget;

QPushButton* styledButton(
    const QString& text, const QString& name, const QString& styleSheet, QWidget* parent = nullptr);
