#pragma once

// What the two sign-in layouts do alike. Each works on the page's state:
// the mode tabs and the channel switch change its mode and channel and show
// the sections of the form chosen, the first field of the mode shown takes
// the cursor when the layout first shows, and Enter or the button submits
// the form of that mode unless a request runs.

#include "common_widgets/app_text_field/app_text_field.h"
#include "core/app_form.h"
#include "pages/login/login_form_state.h"
#include "pages/login/widgets/segment_controls.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

class LoginLayout : public QWidget {
    Q_OBJECT
public:
    using LoginMode = LoginFormState::LoginMode;
    using OtpMode = LoginFormState::OtpMode;

    LoginMode loginMode() const;
    OtpMode otpMode() const;

protected:
    LoginLayout(LoginFormState* state, QWidget* parent);

    // The mode tabs on the state's mode; the other mode shows at the tap
    // (`atTap`) or once the indicator has settled.
    AuthModeTabs* modeTabs(const QStringList& labels, bool atTap, QWidget* parent);
    // The code-channel switch on the state's channel.
    ChannelSwitch* channelSwitch(ChannelSwitch::Motion motion, QWidget* parent);
    // A section of the form: a widget whose column has no margins.
    static QVBoxLayout* section(QWidget*& widget, int spacing, QWidget* parent);
    // The state's notice ("Your session has expired. Sign in again."), added
    // to `column` with `gap` after it; nothing when there is none.
    void addNotice(QVBoxLayout* column, int px, int gap, QWidget* parent) const;
    // "Forgot password?", which opens the recovery page.
    static QWidget* forgotLink(const QString& text, int px, QWidget* parent);
    // "Don't have an account? Sign Up" centred on its line.
    static void addSignUpLine(QHBoxLayout* line, int px, QWidget* parent, const QString& questionName = {});

    // What the password field of either layout's field kind takes alike:
    // the state's password, checked by its rule as the user types.
    template <class Options> Options passwordFieldOptions() const
    {
        Options o;
        o.controller = state->passwordController;
        o.validator = &LoginFormState::passwordRule;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = passwordForm;
        return o;
    }
    // What the phone field of either layout's field kind takes alike: the
    // state's number, digits only up to 14, checked by the state's rule as
    // the user types; the layout adds its hint and Enter.
    template <class Options> Options phoneFieldOptions() const
    {
        Options o;
        o.controller = state->phoneController;
        o.keyboardType = TextInputType::phone;
        o.inputFormatters = { InputFormatters::digitsOnly() };
        o.maxLength = 14;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = phoneForm;
        o.validator = [s = state](const QString& text) { return s->phoneRule(text); };
        return o;
    }
    // The phone section's line: the dial-code box (corners of `dialRadius`)
    // and the field `makePhone` makes after it, which takes the rest.
    void addPhoneLine(QVBoxLayout* phoneColumn, int dialRadius, const std::function<QWidget*()>& makePhone);

    // The fields that take the cursor first in each mode.
    void setFirstFields(QLineEdit* email, QLineEdit* otpEmail, QLineEdit* phone);
    // How the layout's button shows the action of the mode and whether it runs.
    void setSubmitButton(std::function<void(const QString&)> setLabel, std::function<bool()> busy);

    void showEvent(QShowEvent* event) override;
    void applyMode();
    // The first field of the mode and channel shown takes the keyboard.
    void focusFirstField();
    void submit();

    LoginFormState* const state;
    AppForm* const passwordForm;
    AppForm* const otpEmailForm;
    AppForm* const phoneForm;
    QWidget* passwordSection = nullptr;
    QWidget* otpSection = nullptr;
    QWidget* otpEmailSection = nullptr;
    QWidget* phoneSection = nullptr;

private:
    QLineEdit* m_firstEmail = nullptr;
    QLineEdit* m_firstOtpEmail = nullptr;
    QLineEdit* m_firstPhone = nullptr;
    std::function<void(const QString&)> m_setLabel;
    std::function<bool()> m_busy;
    bool m_focusedOnce = false;
};
