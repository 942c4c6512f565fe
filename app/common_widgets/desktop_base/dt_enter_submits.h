#pragma once

// Enter in a one-line field submits the form the field belongs to, as it
// presses a Qt dialog's default button. The form pages, the edit drawers
// and the overlay dialogs of the kit install it; a field that uses Enter
// itself (a chip input, a field that moves on to the next) is marked with
// `dt::keepsEnter` and keeps it, and multi-line text takes Enter as a new
// line before the form sees it.

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace dt {

// Enter in a one-line field under `scope` presses the button `submit`
// finds (none, or a disabled or hidden one, presses nothing).
void enterSubmits(QWidget* scope, std::function<QAbstractButton*()> submit);
void enterSubmits(QWidget* scope, QAbstractButton* submit);

// The one shown, enabled primary button under `scope`, or nullptr when
// there is none or more than one (nothing is then the default).
QAbstractButton* onlyPrimaryButton(QWidget* scope);

// Marks a field whose Enter does something of its own.
void keepsEnter(QLineEdit* field);

} // namespace dt
