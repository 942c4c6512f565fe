#include "pages/login/login_mobile_screen.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_page.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/login_controller.h"
#include "core/navigator.h"
#include "pages/login/widgets/dial_code_box.h"
#include "pages/login/widgets/segment_controls.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/text_patterns.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

struct LoginMobileScreen::Private {
    LoginFormState* state = nullptr;
    AppForm* passwordForm = nullptr;
    AppForm* otpEmailForm = nullptr;
    AppForm* phoneForm = nullptr;
    QWidget* passwordSection = nullptr;
    QWidget* otpSection = nullptr;
    QWidget* otpEmailSection = nullptr;
    QWidget* phoneSection = nullptr;
    AppTextField* emailField = nullptr;
    AppTextField* otpEmailField = nullptr;
    AppTextField* phoneField = nullptr;
    DialCodeBox* dialBox = nullptr;
    PrimaryButton* submit = nullptr;
    bool focusedOnce = false;
};

LoginMobileScreen::LoginMobileScreen(LoginFormState* state, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("loginMobileScreen"));
    d->state = state;
    d->passwordForm = authForm(this);
    d->otpEmailForm = authForm(this);
    d->phoneForm = authForm(this);
    auto onEnter = [this](const QString&) { submit(); };
    const int gap = qRound(ScreenUtil::h(16));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(ScreenUtil::h(24)), 0, 0);
    column->setSpacing(0);
    column->addWidget(authDarkLogo(40, content));
    column->addSpacing(qRound(ScreenUtil::h(24)));
    column->addWidget(mobileTitle(QStringLiteral("Login"), content));
    column->addSpacing(qRound(ScreenUtil::h(24)));

    auto* tabs = new AuthModeTabs({ QStringLiteral("Email/Password"), QStringLiteral("Login with OTP") }, content);
    tabs->setCurrent(state->mode == LoginMode::emailPassword ? 0 : 1);
    // The compact page follows the tap at once, not once the indicator has settled.
    connect(tabs, &AuthModeTabs::selected, this, [this](int index) {
        d->state->mode = index == 0 ? LoginMode::emailPassword : LoginMode::otp;
        applyMode();
    });
    column->addWidget(tabs);
    column->addSpacing(qRound(ScreenUtil::h(20)));

    auto textField = [&](const QString& name, TextEditingController* controller, const QString& hint,
                         Validator validator, AppForm* form, QWidget* parent) {
        AppTextField::Options o;
        o.controller = controller;
        o.hintText = hint;
        o.validator = std::move(validator);
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = form;
        o.onFieldSubmitted = onEnter;
        o.keyboardType = TextInputType::emailAddress;
        auto* field = new AppTextField(std::move(o), parent);
        field->setObjectName(name);
        return field;
    };

    d->passwordSection = new QWidget(content);
    {
        auto* s = new QVBoxLayout(d->passwordSection);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(0);
        s->addWidget(mobileLabel(QStringLiteral("Email"), d->passwordSection));
        s->addSpacing(8);
        d->emailField = textField(QStringLiteral("loginEmailField"), state->emailController,
            QStringLiteral("Please enter your email"), &patterns::emailFieldMessage, d->passwordForm,
            d->passwordSection);
        s->addWidget(d->emailField);
        s->addSpacing(gap);
        s->addWidget(mobileLabel(QStringLiteral("Password"), d->passwordSection));
        s->addSpacing(8);
        AppTextField::Options o;
        o.controller = state->passwordController;
        o.hintText = QStringLiteral("Please enter your password");
        o.isPassword = true;
        o.validator = &LoginFormState::passwordRule;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = d->passwordForm;
        o.onFieldSubmitted = onEnter;
        auto* password = new AppTextField(std::move(o), d->passwordSection);
        password->setObjectName(QStringLiteral("loginPasswordField"));
        s->addWidget(password);
        s->addSpacing(10);
        auto* forgot = new AuthTextLink(
            QStringLiteral("Forgot Password?"),
            [] { core::Navigator::instance().to(QStringLiteral("/forgot-password")); }, 14, 500, d->passwordSection);
        forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
        s->addWidget(forgot, 0, Qt::AlignLeft);
    }
    column->addWidget(d->passwordSection);

    d->otpSection = new QWidget(content);
    {
        auto* s = new QVBoxLayout(d->otpSection);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(0);
        auto* channel = new ChannelSwitch(
            { QStringLiteral("Email"), QStringLiteral("Phone No.") }, ChannelSwitch::Motion::slide, d->otpSection);
        channel->setCurrent(state->channel == OtpMode::email ? 0 : 1);
        connect(channel, &ChannelSwitch::changed, this, [this](int index) {
            d->state->channel = index == 0 ? OtpMode::email : OtpMode::phone;
            applyMode();
        });
        s->addWidget(channel);
        s->addSpacing(qRound(ScreenUtil::h(18)));

        d->otpEmailSection = new QWidget(d->otpSection);
        auto* e = new QVBoxLayout(d->otpEmailSection);
        e->setContentsMargins(0, 0, 0, 0);
        e->setSpacing(8);
        e->addWidget(mobileLabel(QStringLiteral("Email"), d->otpEmailSection));
        d->otpEmailField = textField(QStringLiteral("otpEmailField"), state->otpEmailController,
            QStringLiteral("Please enter your email"), &patterns::emailFieldMessage, d->otpEmailForm,
            d->otpEmailSection);
        e->addWidget(d->otpEmailField);
        s->addWidget(d->otpEmailSection);

        d->phoneSection = new QWidget(d->otpSection);
        auto* ph = new QVBoxLayout(d->phoneSection);
        ph->setContentsMargins(0, 0, 0, 0);
        ph->setSpacing(8);
        ph->addWidget(mobileLabel(QStringLiteral("Phone"), d->phoneSection));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        d->dialBox = state->createDialCodeBox(0, d->phoneSection);
        row->addWidget(d->dialBox, 0, Qt::AlignTop);
        AppTextField::Options o;
        o.controller = state->phoneController;
        o.hintText = QStringLiteral("Enter your Phone");
        o.keyboardType = TextInputType::phone;
        o.inputFormatters = { InputFormatters::digitsOnly() };
        o.maxLength = 14;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = d->phoneForm;
        o.validator = [state](const QString& text) { return state->phoneRule(text); };
        o.onFieldSubmitted = onEnter;
        d->phoneField = new AppTextField(std::move(o), d->phoneSection);
        d->phoneField->setObjectName(QStringLiteral("loginPhoneField"));
        row->addWidget(d->phoneField, 1);
        ph->addLayout(row);
        s->addWidget(d->phoneSection);
    }
    column->addWidget(d->otpSection);
    column->addSpacing(qRound(ScreenUtil::h(28)));

    const core::Rx<bool>* busy = state->controller ? &state->controller->isLoading : nullptr;
    d->submit = mobilePrimaryButton(
        QStringLiteral("Login"), [this] { submit(); }, busy, 60, 0, content);
    d->submit->setObjectName(QStringLiteral("loginSubmitButton"));
    column->addWidget(d->submit);

    auto* footer = new QWidget;
    auto* line = new QHBoxLayout(footer);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addStretch();
    auto* question = authText(QStringLiteral("Don't have an account? "), 14, 400, tokens::kSecondaryGrey, footer);
    question->setWordWrap(false);
    line->addWidget(question);
    auto* signUp = new AuthTextLink(
        QStringLiteral("Sign Up"), [] { core::Navigator::instance().to(QStringLiteral("/registration")); }, 14, 600,
        footer);
    signUp->setObjectName(QStringLiteral("signUpLink"));
    line->addWidget(signUp);
    line->addStretch();

    MobileAuthPage::Options frame;
    frame.sideMargin = 20;
    frame.footer = footer;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MobileAuthPage(content, frame, this));
    applyMode();
}

LoginMobileScreen::~LoginMobileScreen() = default;

LoginMobileScreen::LoginMode LoginMobileScreen::loginMode() const
{
    return d->state->mode;
}

LoginMobileScreen::OtpMode LoginMobileScreen::otpMode() const
{
    return d->state->channel;
}

void LoginMobileScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (d->focusedOnce)
        return;
    d->focusedOnce = true;
    AppTextField* first = d->state->mode == LoginMode::emailPassword ? d->emailField
        : d->state->channel == OtpMode::email                        ? d->otpEmailField
                                                                     : d->phoneField;
    first->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void LoginMobileScreen::applyMode()
{
    const bool password = d->state->mode == LoginMode::emailPassword;
    d->passwordSection->setVisible(password);
    d->otpSection->setVisible(!password);
    d->otpEmailSection->setVisible(d->state->channel == OtpMode::email);
    d->phoneSection->setVisible(d->state->channel == OtpMode::phone);
    d->submit->setLabel(password ? QStringLiteral("Login") : QStringLiteral("Send OTP"));
}

void LoginMobileScreen::submit()
{
    if (d->submit->isLoading())
        return;
    d->state->submit(d->passwordForm, d->otpEmailForm, d->phoneForm);
}
