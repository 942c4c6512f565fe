#pragma once

// The desktop sign-in page: the mode tabs (password or one-time code), the
// form of the chosen mode, and the links to sign-up and password recovery.
// The typed texts live in the page and go with it; the actions belong to
// LoginController.

#include <QWidget>

#include <functional>
#include <memory>

class LoginDesktopScreen : public QWidget {
    Q_OBJECT
public:
    enum class LoginMode { emailPassword, otp };
    enum class OtpMode { email, phone };

    explicit LoginDesktopScreen(QWidget* parent = nullptr);
    ~LoginDesktopScreen() override;

    LoginMode loginMode() const;
    OtpMode otpMode() const;

private:
    void submit();
    void applyMode();
    std::function<void()> passwordToggle();

    struct Private;
    std::unique_ptr<Private> d;
};
