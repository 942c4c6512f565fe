/*
 * Builds the wide sign-in page, and the factory that picks it or the compact one. Tabs, form
 * sections, button and links are bound to the shared LoginFormState, so text, mode and channel
 * survive a change of layout. Enter or the button goes through the base's submit() to the state,
 * which validates and calls the controller; the controller's loading flag comes back to the
 * button. Sections, first fields and button hooks must be in place before the closing applyMode().
 */
#include "pages/login/login_desktop_screen.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/login_controller.h"
#include "pages/login/login_mobile_screen.h"
#include "pages/login/login_screen.h"
#include "pages/shared/sign_in/dial_code_box.h"
#include "pages/login/widgets/segment_controls.h"
#include "utils/design_tokens.h"
#include "utils/text_patterns.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

// Whether the password is hidden belongs to this layout, not to the shared state, so a newly built
// desktop screen starts hidden again.
struct LoginDesktopScreen::Private {
    AuthTextField* passwordField = nullptr;
    bool passwordHidden = true;
};

LoginDesktopScreen::LoginDesktopScreen(LoginFormState* state, QWidget* parent)
    : LoginLayout(state, parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("loginDesktopScreen"));
    // Enter in any field of the form does what the button does.
    auto onEnter = [this](const QString&) { submit(); };

    auto* content = new QWidget;
    auto* column = box::column(content, QMargins(0, 0, 0, 0), 0);
    column->addWidget(authDarkLogo(32, content));
    column->addSpacing(24);
    column->addWidget(authTitle(QStringLiteral("Welcome back!"), 26, content));
    column->addSpacing(6);
    column->addWidget(authSubtitle(QStringLiteral("Sign in to your account to continue"), content));
    column->addSpacing(24);
    addNotice(column, 13, 16, content);

    column->addWidget(
        modeTabs({ QStringLiteral("Email / Password"), QStringLiteral("Login with OTP") }, false, content));
    column->addSpacing(22);

    // Serves both email fields, which differ in controller, form and parent. The object name is
    // told from the controller: the state's emailController gives loginEmailField, another one
    // otpEmailField.
    auto emailField = [&](TextEditingController* controller, AppForm* form, QWidget* parent) {
        AuthTextField::Options o;
        o.controller = controller;
        o.hint = QStringLiteral("Please enter your email");
        o.validator = &patterns::emailFieldMessage;
        o.keyboardType = TextInputType::emailAddress;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = form;
        o.onSubmitted = onEnter;
        auto* field = new AuthTextField(std::move(o), parent);
        field->setObjectName(
            controller == state->emailController ? QStringLiteral("loginEmailField") : QStringLiteral("otpEmailField"));
        return field;
    };

    // Password mode.
    AuthTextField* email = nullptr;
    {
        auto* s = section(passwordSection, 0, content);
        s->addWidget(authLabel(QStringLiteral("Email"), passwordSection));
        s->addSpacing(6);
        email = emailField(state->emailController, passwordForm, passwordSection);
        s->addWidget(email);
        s->addSpacing(16);
        s->addWidget(authLabel(QStringLiteral("Password"), passwordSection));
        s->addSpacing(6);
        auto o = passwordFieldOptions<AuthTextField::Options>();
        o.hint = QStringLiteral("Please enter your password");
        o.obscured = true;
        o.onSubmitted = onEnter;
        d->passwordField = new AuthTextField(std::move(o), passwordSection);
        d->passwordField->setObjectName(QStringLiteral("loginPasswordField"));
        // The eye's flag is the opposite of passwordHidden, so it starts false. It has to agree
        // with `obscured` above and with the member's initial value.
        d->passwordField->setSuffix(authEyeButton(false, passwordToggle()));
        s->addWidget(d->passwordField);
        s->addSpacing(10);
        s->addWidget(forgotLink(QStringLiteral("Forgot password?"), 13, passwordSection), 0, Qt::AlignRight);
    }
    column->addWidget(passwordSection);

    // Code mode.
    AuthTextField* otpEmail = nullptr;
    AuthTextField* phone = nullptr;
    {
        auto* s = section(otpSection, 0, content);
        s->addWidget(channelSwitch(ChannelSwitch::Motion::fade, otpSection));
        s->addSpacing(18);

        auto* e = section(otpEmailSection, 6, otpSection);
        e->addWidget(authLabel(QStringLiteral("Email"), otpEmailSection));
        otpEmail = emailField(state->otpEmailController, otpEmailForm, otpEmailSection);
        e->addWidget(otpEmail);
        s->addWidget(otpEmailSection);

        auto* ph = section(phoneSection, 6, otpSection);
        ph->addWidget(authLabel(QStringLiteral("Phone"), phoneSection));
        // The dial-code box is parented to phoneSection, so the section has to exist by now. The
        // maker runs before addPhoneLine() returns, which is why `phone` can be read in
        // setFirstFields() below.
        addPhoneLine(ph, tokens::kAuthFieldRadius, [&] {
            auto o = phoneFieldOptions<AuthTextField::Options>();
            o.hint = QStringLiteral("Enter your Phone");
            o.onSubmitted = onEnter;
            return phone = new AuthTextField(std::move(o), phoneSection);
        });
        s->addWidget(phoneSection);
    }
    column->addWidget(otpSection);
    column->addSpacing(24);
    setFirstFields(email->lineEdit(), otpEmail->lineEdit(), phone->lineEdit());

    auto* button = new AuthPrimaryButton(
        QStringLiteral("Login"), [this] { submit(); }, content);
    button->setObjectName(QStringLiteral("loginSubmitButton"));
    column->addWidget(button);
    setSubmitButton([button](const QString& label) { button->setLabel(label); }, [button] { return button->isBusy(); });
    // Without a controller nothing here turns the button busy, and the state's submit() returns at
    // once. The subscription is tied to the button's lifetime, so the callback does not reach a
    // deleted button.
    if (state->controller)
        state->controller->isLoading.subscribe(
            core::lifetimeOf(button), [button](bool busy) { button->setBusy(busy); });
    column->addSpacing(22);

    auto* footer = new QHBoxLayout;
    addSignUpLine(footer, 13, content, QStringLiteral("noAccountText"));
    column->addLayout(footer);

    auto* layout = box::column(this, QMargins(0, 0, 0, 0));
    layout->addWidget(new DesktopAuthLayout(content, this));
    // Has to come last: it shows or hides the four sections and calls the label hook, which are
    // null or empty until the steps above have run.
    applyMode();
}

LoginDesktopScreen::~LoginDesktopScreen() = default;

// Makes the eye's press handler. A press flips the flag and fits a new eye with a fresh handler
// from this same method. From hidden, the first press gives passwordHidden false,
// setObscured(false) and an eye built with true; the next reverses all three. The weak pointer
// turns a call after the screen is gone into nothing.
std::function<void()> LoginDesktopScreen::passwordToggle()
{
    return [self = QPointer<LoginDesktopScreen>(this)] {
        if (!self)
            return;
        auto& p = *self->d;
        p.passwordHidden = !p.passwordHidden;
        p.passwordField->setObscured(p.passwordHidden);
        p.passwordField->setSuffix(authEyeButton(!p.passwordHidden, self->passwordToggle()));
    };
}

QWidget* createLoginScreen()
{
    // The factory captures this one pointer and gives it to whichever layout the page asks for, so
    // the state must outlive both screens.
    auto* state = new LoginFormState;
    auto* page = new ResponsiveAuthPage(state, [state](bool compact) -> QWidget* {
        if (compact)
            return new LoginMobileScreen(state);
        return new LoginDesktopScreen(state);
    });
    page->setObjectName(QStringLiteral("loginScreen"));
    return page;
}
