#pragma once

// What the two sign-in layouts share: the four typed texts, the mode, the
// code channel, the chosen country and the submit. The page owns one; each
// layout it shows works on it, so a switch of layout keeps what was typed.

#include "utils/country_catalogue.h"

#include <QObject>
#include <QPointer>

#include <optional>

class AppForm;
class DialCodeBox;
class LoginController;
class QWidget;
class TextEditingController;

class LoginFormState : public QObject {
    Q_OBJECT
public:
    enum class LoginMode { emailPassword, otp };
    enum class OtpMode { email, phone };

    explicit LoginFormState(QObject* parent = nullptr);
    ~LoginFormState() override;

    QPointer<LoginController> controller;
    LoginMode mode = LoginMode::emailPassword;
    OtpMode channel = OtpMode::email;
    CountryRecord country { QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("91") };
    // Why the page opened, when the server ended the session; else empty.
    QString notice;

    TextEditingController* emailController;
    TextEditingController* passwordController;
    TextEditingController* phoneController;
    TextEditingController* otpEmailController;

    static std::optional<QString> passwordRule(const QString& text);
    // The chosen country's rule: valid lengths differ by country.
    std::optional<QString> phoneRule(const QString& text) const;

    // The dial-code box of a layout's phone row: it shows the chosen country's
    // code and opens the country picker, whose choice becomes the state's.
    DialCodeBox* createDialCodeBox(int radius, QWidget* parent);

    // Validates the form of the mode shown and, when it passes, asks the
    // controller to sign in or to send a code.
    void submit(AppForm* passwordForm, AppForm* otpEmailForm, AppForm* phoneForm);
};
