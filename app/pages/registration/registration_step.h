#pragma once

// What the sign-up steps share: the chain's one controller, the step page in
// the registration frame, and the "Back" text button.

#include <QString>

class QVBoxLayout;
class QWidget;
class RegistrationController;

namespace registration_step {

// The registered controller, or a new one registered now.
RegistrationController* chainController();
// A page named `objectName` that shows `content` in the registration frame.
QWidget* framedPage(const QString& objectName, QWidget* content);
// A content widget with its column (no margins, no spacing).
QWidget* content(QVBoxLayout** column);
// The centred blue "Back" that pops the route.
QWidget* backButton(QWidget* parent);

} // namespace registration_step
