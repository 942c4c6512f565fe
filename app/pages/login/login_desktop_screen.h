#pragma once

// The desktop sign-in layout: the mode tabs (password or one-time code), the
// form of the chosen mode, and the links to sign-up and password recovery.
// The typed texts, the mode and the channel live in the page's state, which
// the compact layout shares; the actions belong to LoginController.

#include "pages/login/login_form_state.h"

#include <QWidget>

#include <functional>
#include <memory>

class LoginDesktopScreen : public QWidget {
    Q_OBJECT
public:
    using LoginMode = LoginFormState::LoginMode;
    using OtpMode = LoginFormState::OtpMode;

    explicit LoginDesktopScreen(LoginFormState* state, QWidget* parent = nullptr);
    ~LoginDesktopScreen() override;

    LoginMode loginMode() const;
    OtpMode otpMode() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();
    void applyMode();
    std::function<void()> passwordToggle();

    struct Private;
    std::unique_ptr<Private> d;
};
