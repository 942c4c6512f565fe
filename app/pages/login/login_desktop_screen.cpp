#include "pages/login/login_desktop_screen.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "controller/login_controller.h"
#include "core/navigator.h"
#include "pages/login/login_mobile_screen.h"
#include "pages/login/login_screen.h"
#include "pages/login/widgets/dial_code_box.h"
#include "pages/login/widgets/segment_controls.h"
#include "utils/design_tokens.h"
#include "utils/text_patterns.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

struct LoginDesktopScreen::Private {
    LoginFormState* state = nullptr;
    AppForm* passwordForm = nullptr;
    AppForm* otpEmailForm = nullptr;
    AppForm* phoneForm = nullptr;

    AuthModeTabs* tabs = nullptr;
    QWidget* passwordSection = nullptr;
    QWidget* otpSection = nullptr;
    QWidget* otpEmailSection = nullptr;
    QWidget* phoneSection = nullptr;
    AuthTextField* emailField = nullptr;
    AuthTextField* passwordField = nullptr;
    AuthTextField* otpEmailField = nullptr;
    AuthTextField* phoneField = nullptr;
    bool passwordHidden = true;
    bool focusedOnce = false;
    DialCodeBox* dialBox = nullptr;
    AuthPrimaryButton* submit = nullptr;
};

LoginDesktopScreen::LoginDesktopScreen(LoginFormState* state, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("loginDesktopScreen"));
    d->state = state;
    d->passwordForm = authForm(this);
    d->otpEmailForm = authForm(this);
    d->phoneForm = authForm(this);
    // Enter in any field of the form does what the button does.
    auto onEnter = [this](const QString&) { submit(); };

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(authDarkLogo(32, content));
    column->addSpacing(24);
    column->addWidget(authTitle(QStringLiteral("Welcome back!"), 26, content));
    column->addSpacing(6);
    column->addWidget(authSubtitle(QStringLiteral("Sign in to your account to continue"), content));
    column->addSpacing(24);

    d->tabs = new AuthModeTabs({ QStringLiteral("Email / Password"), QStringLiteral("Login with OTP") }, content);
    d->tabs->setCurrent(state->mode == LoginMode::emailPassword ? 0 : 1);
    column->addWidget(d->tabs);
    column->addSpacing(22);
    connect(d->tabs, &AuthModeTabs::settled, this, [this](int index) {
        d->state->mode = index == 0 ? LoginMode::emailPassword : LoginMode::otp;
        applyMode();
    });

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
        field->setObjectName(controller == d->state->emailController ? QStringLiteral("loginEmailField")
                                                                     : QStringLiteral("otpEmailField"));
        return field;
    };

    // Password mode.
    d->passwordSection = new QWidget(content);
    {
        auto* s = new QVBoxLayout(d->passwordSection);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(0);
        s->addWidget(authLabel(QStringLiteral("Email"), d->passwordSection));
        s->addSpacing(6);
        d->emailField = emailField(state->emailController, d->passwordForm, d->passwordSection);
        s->addWidget(d->emailField);
        s->addSpacing(16);
        s->addWidget(authLabel(QStringLiteral("Password"), d->passwordSection));
        s->addSpacing(6);
        AuthTextField::Options o;
        o.controller = state->passwordController;
        o.hint = QStringLiteral("Please enter your password");
        o.validator = &LoginFormState::passwordRule;
        o.obscured = true;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = d->passwordForm;
        o.onSubmitted = onEnter;
        d->passwordField = new AuthTextField(std::move(o), d->passwordSection);
        d->passwordField->setObjectName(QStringLiteral("loginPasswordField"));
        d->passwordField->setSuffix(authEyeButton(false, passwordToggle()));
        s->addWidget(d->passwordField);
        s->addSpacing(10);
        auto* forgot = new AuthTextLink(
            QStringLiteral("Forgot password?"),
            [] { core::Navigator::instance().to(QStringLiteral("/forgot-password")); }, 13, 500, d->passwordSection);
        forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
        s->addWidget(forgot, 0, Qt::AlignRight);
    }
    column->addWidget(d->passwordSection);

    // Code mode.
    d->otpSection = new QWidget(content);
    {
        auto* s = new QVBoxLayout(d->otpSection);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(0);
        auto* channel = new ChannelSwitch({ QStringLiteral("Email"), QStringLiteral("Phone No.") }, d->otpSection);
        channel->setCurrent(state->channel == OtpMode::email ? 0 : 1);
        connect(channel, &ChannelSwitch::changed, this, [this](int index) {
            d->state->channel = index == 0 ? OtpMode::email : OtpMode::phone;
            applyMode();
        });
        s->addWidget(channel);
        s->addSpacing(18);

        d->otpEmailSection = new QWidget(d->otpSection);
        auto* e = new QVBoxLayout(d->otpEmailSection);
        e->setContentsMargins(0, 0, 0, 0);
        e->setSpacing(6);
        e->addWidget(authLabel(QStringLiteral("Email"), d->otpEmailSection));
        d->otpEmailField = emailField(state->otpEmailController, d->otpEmailForm, d->otpEmailSection);
        e->addWidget(d->otpEmailField);
        s->addWidget(d->otpEmailSection);

        d->phoneSection = new QWidget(d->otpSection);
        auto* ph = new QVBoxLayout(d->phoneSection);
        ph->setContentsMargins(0, 0, 0, 0);
        ph->setSpacing(6);
        ph->addWidget(authLabel(QStringLiteral("Phone"), d->phoneSection));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        d->dialBox = state->createDialCodeBox(tokens::kAuthFieldRadius, d->phoneSection);
        row->addWidget(d->dialBox, 0, Qt::AlignTop);
        AuthTextField::Options o;
        o.controller = state->phoneController;
        o.hint = QStringLiteral("Enter your Phone");
        o.keyboardType = TextInputType::phone;
        o.inputFormatters = { InputFormatters::digitsOnly() };
        o.maxLength = 14;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = d->phoneForm;
        o.validator = [state](const QString& text) { return state->phoneRule(text); };
        o.onSubmitted = onEnter;
        d->phoneField = new AuthTextField(std::move(o), d->phoneSection);
        d->phoneField->setObjectName(QStringLiteral("loginPhoneField"));
        row->addWidget(d->phoneField, 1);
        ph->addLayout(row);
        s->addWidget(d->phoneSection);
    }
    column->addWidget(d->otpSection);
    column->addSpacing(24);

    d->submit = new AuthPrimaryButton(
        QStringLiteral("Login"), [this] { submit(); }, content);
    d->submit->setObjectName(QStringLiteral("loginSubmitButton"));
    column->addWidget(d->submit);
    if (state->controller)
        state->controller->isLoading.subscribe(
            core::lifetimeOf(d->submit), [button = d->submit](bool busy) { button->setBusy(busy); });
    column->addSpacing(22);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(0);
    footer->addStretch();
    auto* noAccount = authText(QStringLiteral("Don't have an account? "), 13, 400, tokens::kSecondaryGrey, content);
    // Between two stretches a wrapping label takes the least width and breaks in two.
    noAccount->setWordWrap(false);
    noAccount->setObjectName(QStringLiteral("noAccountText"));
    footer->addWidget(noAccount);
    auto* signUp = new AuthTextLink(
        QStringLiteral("Sign Up"), [] { core::Navigator::instance().to(QStringLiteral("/registration")); }, 13, 600,
        content);
    signUp->setObjectName(QStringLiteral("signUpLink"));
    footer->addWidget(signUp);
    footer->addStretch();
    column->addLayout(footer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopAuthLayout(content, this));
    applyMode();
}

LoginDesktopScreen::~LoginDesktopScreen() = default;

LoginDesktopScreen::LoginMode LoginDesktopScreen::loginMode() const
{
    return d->state->mode;
}

LoginDesktopScreen::OtpMode LoginDesktopScreen::otpMode() const
{
    return d->state->channel;
}

void LoginDesktopScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page opens ready to type: the first field of the mode shown.
    if (d->focusedOnce)
        return;
    d->focusedOnce = true;
    AuthTextField* first = d->state->mode == LoginMode::emailPassword ? d->emailField
        : d->state->channel == OtpMode::email                         ? d->otpEmailField
                                                                      : d->phoneField;
    first->lineEdit()->setFocus(Qt::OtherFocusReason);
}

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

void LoginDesktopScreen::applyMode()
{
    const bool password = d->state->mode == LoginMode::emailPassword;
    d->passwordSection->setVisible(password);
    d->otpSection->setVisible(!password);
    d->otpEmailSection->setVisible(d->state->channel == OtpMode::email);
    d->phoneSection->setVisible(d->state->channel == OtpMode::phone);
    d->submit->setLabel(password ? QStringLiteral("Login") : QStringLiteral("Send OTP"));
}

void LoginDesktopScreen::submit()
{
    // Enter while a request runs does what a press on the busy button does: nothing.
    if (d->submit->isBusy())
        return;
    d->state->submit(d->passwordForm, d->otpEmailForm, d->phoneForm);
}

QWidget* createLoginScreen()
{
    auto* state = new LoginFormState;
    auto* page = new ResponsiveAuthPage(state, [state](bool compact) -> QWidget* {
        if (compact)
            return new LoginMobileScreen(state);
        return new LoginDesktopScreen(state);
    });
    page->setObjectName(QStringLiteral("loginScreen"));
    return page;
}
