#pragma once

// The compact sign-in layout: the same state, modes, validation and submit
// as the desktop layout, on a plain page with the kit's fields, a sliding
// channel control and the sign-up line pinned to the bottom.

#include "pages/login/login_layout.h"

class LoginMobileScreen : public LoginLayout {
    Q_OBJECT
public:
    explicit LoginMobileScreen(LoginFormState* state, QWidget* parent = nullptr);
};
