#include "pages/login/login_desktop_screen.h"

#include "core/text_editing_controller.h"
#include "common_widgets/country_picker/country_picker_drawer.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "controller/login_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/login/login_screen.h"
#include "pages/login/widgets/dial_code_box.h"
#include "pages/login/widgets/segment_controls.h"
#include "utils/design_tokens.h"
#include "utils/phone_numbers.h"
#include "utils/shared_pref.h"
#include "utils/text_patterns.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

std::optional<QString> passwordRule(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your password");
    if (text.size() < 5)
        return QStringLiteral("Password must be at least 5 characters");
    return std::nullopt;
}

} // namespace

struct LoginDesktopScreen::Private {
    QPointer<LoginController> controller;
    LoginMode mode = LoginMode::emailPassword;
    OtpMode channel = OtpMode::email;
    CountryRecord country { QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("91") };

    TextEditingController* emailController = nullptr;
    TextEditingController* passwordController = nullptr;
    TextEditingController* phoneController = nullptr;
    TextEditingController* otpEmailController = nullptr;
    AppForm* passwordForm = nullptr;
    AppForm* otpEmailForm = nullptr;
    AppForm* phoneForm = nullptr;

    AuthModeTabs* tabs = nullptr;
    QWidget* passwordSection = nullptr;
    QWidget* otpSection = nullptr;
    QWidget* otpEmailSection = nullptr;
    QWidget* phoneSection = nullptr;
    AuthTextField* passwordField = nullptr;
    bool passwordHidden = true;
    DialCodeBox* dialBox = nullptr;
    AuthPrimaryButton* submit = nullptr;
};

LoginDesktopScreen::LoginDesktopScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("loginDesktopScreen"));
    d->controller = core::find<LoginController>();
    d->emailController = new TextEditingController(this);
    d->passwordController = new TextEditingController(this);
    d->phoneController = new TextEditingController(this);
    d->otpEmailController = new TextEditingController(this);
    d->passwordForm = authForm(this);
    d->otpEmailForm = authForm(this);
    d->phoneForm = authForm(this);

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
    column->addWidget(d->tabs);
    column->addSpacing(22);
    connect(d->tabs, &AuthModeTabs::settled, this, [this](int index) {
        d->mode = index == 0 ? LoginMode::emailPassword : LoginMode::otp;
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
        auto* field = new AuthTextField(std::move(o), parent);
        field->setObjectName(
            controller == d->emailController ? QStringLiteral("loginEmailField") : QStringLiteral("otpEmailField"));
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
        s->addWidget(emailField(d->emailController, d->passwordForm, d->passwordSection));
        s->addSpacing(16);
        s->addWidget(authLabel(QStringLiteral("Password"), d->passwordSection));
        s->addSpacing(6);
        AuthTextField::Options o;
        o.controller = d->passwordController;
        o.hint = QStringLiteral("Please enter your password");
        o.validator = passwordRule;
        o.obscured = true;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = d->passwordForm;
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
        connect(channel, &ChannelSwitch::changed, this, [this](int index) {
            d->channel = index == 0 ? OtpMode::email : OtpMode::phone;
            applyMode();
        });
        s->addWidget(channel);
        s->addSpacing(18);

        d->otpEmailSection = new QWidget(d->otpSection);
        auto* e = new QVBoxLayout(d->otpEmailSection);
        e->setContentsMargins(0, 0, 0, 0);
        e->setSpacing(6);
        e->addWidget(authLabel(QStringLiteral("Email"), d->otpEmailSection));
        e->addWidget(emailField(d->otpEmailController, d->otpEmailForm, d->otpEmailSection));
        s->addWidget(d->otpEmailSection);

        d->phoneSection = new QWidget(d->otpSection);
        auto* ph = new QVBoxLayout(d->phoneSection);
        ph->setContentsMargins(0, 0, 0, 0);
        ph->setSpacing(6);
        ph->addWidget(authLabel(QStringLiteral("Phone"), d->phoneSection));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        QPointer<LoginDesktopScreen> self(this);
        d->dialBox = new DialCodeBox(
            tokens::kAuthFieldRadius,
            [self] {
                showCountryPickerDrawer([self](const CountryRecord& chosen) {
                    if (!self)
                        return;
                    self->d->country = chosen;
                    self->d->dialBox->setDialCode(chosen.dialCode);
                });
            },
            d->phoneSection);
        d->dialBox->setDialCode(d->country.dialCode);
        row->addWidget(d->dialBox, 0, Qt::AlignTop);
        AuthTextField::Options o;
        o.controller = d->phoneController;
        o.hint = QStringLiteral("Enter your Phone");
        o.keyboardType = TextInputType::phone;
        o.inputFormatters = { InputFormatters::digitsOnly() };
        o.maxLength = 14;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = d->phoneForm;
        // Valid numbers are the chosen country's: their length differs by country.
        o.validator = [self](const QString& text) -> std::optional<QString> {
            if (text.isEmpty())
                return QStringLiteral("Please enter phone number");
            if (!self || !phone::isValidNationalNumber(text, self->d->country.dialCode, self->d->country.code))
                return QStringLiteral("Please enter a valid phone number");
            return std::nullopt;
        };
        auto* phoneField = new AuthTextField(std::move(o), d->phoneSection);
        phoneField->setObjectName(QStringLiteral("loginPhoneField"));
        row->addWidget(phoneField, 1);
        ph->addLayout(row);
        s->addWidget(d->phoneSection);
    }
    column->addWidget(d->otpSection);
    column->addSpacing(24);

    d->submit = new AuthPrimaryButton(
        QStringLiteral("Login"), [this] { submit(); }, content);
    d->submit->setObjectName(QStringLiteral("loginSubmitButton"));
    column->addWidget(d->submit);
    if (d->controller)
        d->controller->isLoading.subscribe(
            core::lifetimeOf(d->submit), [button = d->submit](bool busy) { button->setBusy(busy); });
    column->addSpacing(22);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(0);
    footer->addStretch();
    footer->addWidget(authText(QStringLiteral("Don't have an account? "), 13, 400, tokens::kSecondaryGrey, content));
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

LoginDesktopScreen::~LoginDesktopScreen()
{
    // The typed password does not outlive its page.
    d->passwordController->clear();
}

LoginDesktopScreen::LoginMode LoginDesktopScreen::loginMode() const
{
    return d->mode;
}

LoginDesktopScreen::OtpMode LoginDesktopScreen::otpMode() const
{
    return d->channel;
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
    const bool password = d->mode == LoginMode::emailPassword;
    d->passwordSection->setVisible(password);
    d->otpSection->setVisible(!password);
    d->otpEmailSection->setVisible(d->channel == OtpMode::email);
    d->phoneSection->setVisible(d->channel == OtpMode::phone);
    d->submit->setLabel(password ? QStringLiteral("Login") : QStringLiteral("Send OTP"));
}

void LoginDesktopScreen::submit()
{
    auto* c = d->controller.data();
    if (!c)
        return;
    if (d->mode == LoginMode::emailPassword) {
        if (!d->passwordForm->validate())
            return;
        QCoro::connect(
            c->loginWithCredentials(d->emailController->text(), d->passwordController->text()), c, [](bool) {});
        return;
    }
    if (d->channel == OtpMode::phone) {
        if (!d->phoneForm->validate())
            return;
        Session::loginType = QStringLiteral("phone");
        QCoro::connect(
            c->sendLoginOTP(u'+' + d->country.dialCode + d->phoneController->text(), QStringLiteral("phone")), c,
            [] {});
        return;
    }
    if (!d->otpEmailForm->validate())
        return;
    Session::loginType = QStringLiteral("email");
    QCoro::connect(c->sendLoginOTP(d->otpEmailController->text(), QStringLiteral("email")), c, [] {});
}

QWidget* createLoginScreen()
{
    return new LoginDesktopScreen;
}
