#pragma once

// The compact sign-in layout: the same state, modes, validation and submit
// as the desktop layout, on a plain page with the kit's fields, a sliding
// channel control and the sign-up line pinned to the bottom.

#include "pages/login/login_form_state.h"

#include <QWidget>

#include <memory>

class LoginMobileScreen : public QWidget {
    Q_OBJECT
public:
    using LoginMode = LoginFormState::LoginMode;
    using OtpMode = LoginFormState::OtpMode;

    explicit LoginMobileScreen(LoginFormState* state, QWidget* parent = nullptr);
    ~LoginMobileScreen() override;

    LoginMode loginMode() const;
    OtpMode otpMode() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();
    void applyMode();

    struct Private;
    std::unique_ptr<Private> d;
};
