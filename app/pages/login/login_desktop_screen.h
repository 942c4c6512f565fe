#pragma once

// The desktop sign-in layout: the mode tabs (password or one-time code), the
// form of the chosen mode, and the links to sign-up and password recovery.
// The typed texts, the mode and the channel live in the page's state, which
// the compact layout shares; the actions belong to LoginController.

#include "pages/login/login_layout.h"

#include <functional>
#include <memory>

class LoginDesktopScreen : public LoginLayout {
    Q_OBJECT
public:
    explicit LoginDesktopScreen(LoginFormState* state, QWidget* parent = nullptr);
    ~LoginDesktopScreen() override;

private:
    std::function<void()> passwordToggle();

    struct Private;
    std::unique_ptr<Private> d;
};
