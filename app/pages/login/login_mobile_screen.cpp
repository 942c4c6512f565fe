/*
 * Builds the compact sign-in page on the same state and base class as the desktop one, with mobile
 * widgets and heights scaled by ScreenUtil. Fields write to the state's controllers; Enter and the
 * button meet in the base's submit(). The content column is put in a MobileAuthPage frame together
 * with the sign-up footer. As in the desktop layout, applyMode() comes last because it uses the
 * sections and the label hook.
 */
#include "pages/login/login_mobile_screen.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_page.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/login_controller.h"
#include "pages/shared/sign_in/dial_code_box.h"
#include "pages/login/widgets/segment_controls.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/text_patterns.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

LoginMobileScreen::LoginMobileScreen(LoginFormState* state, QWidget* parent)
    : LoginLayout(state, parent)
{
    setObjectName(QStringLiteral("loginMobileScreen"));
    // The text handed over is ignored, because submit() reads it from the state's controllers. The
    // fields below take this same handler.
    auto onEnter = [this](const QString&) { submit(); };
    // Scaled heights are worked out once, while the page is built, and rounded to whole pixels for
    // the layouts. This one is used after the notice and between the email and password fields.
    const int gap = qRound(ScreenUtil::h(16));

    auto* content = new QWidget;
    auto* column = box::column(content, QMargins(0, qRound(ScreenUtil::h(24)), 0, 0), 0);
    column->addWidget(authDarkLogo(40, content));
    column->addSpacing(qRound(ScreenUtil::h(24)));
    column->addWidget(mobileTitle(QStringLiteral("Login"), content));
    column->addSpacing(qRound(ScreenUtil::h(24)));
    addNotice(column, 14, gap, content);

    // The compact page follows the tap at once, not once the indicator has settled.
    column->addWidget(modeTabs({ QStringLiteral("Email/Password"), QStringLiteral("Login with OTP") }, true, content));
    column->addSpacing(qRound(ScreenUtil::h(20)));

    // Makes the two email fields, so the email keyboard is fixed here. The password and phone
    // fields take their shared settings from the base's option templates instead, which bind them
    // to the right controller, rule and form.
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

    AppTextField* email = nullptr;
    {
        auto* s = section(passwordSection, 0, content);
        s->addWidget(mobileLabel(QStringLiteral("Email"), passwordSection));
        s->addSpacing(8);
        email = textField(QStringLiteral("loginEmailField"), state->emailController,
            QStringLiteral("Please enter your email"), &patterns::emailFieldMessage, passwordForm, passwordSection);
        s->addWidget(email);
        s->addSpacing(gap);
        s->addWidget(mobileLabel(QStringLiteral("Password"), passwordSection));
        s->addSpacing(8);
        auto o = passwordFieldOptions<AppTextField::Options>();
        o.hintText = QStringLiteral("Please enter your password");
        // The field is just told that it holds a password; unlike the desktop screen, this one
        // keeps no hidden flag and fits no eye button itself.
        o.isPassword = true;
        o.onFieldSubmitted = onEnter;
        auto* password = new AppTextField(std::move(o), passwordSection);
        password->setObjectName(QStringLiteral("loginPasswordField"));
        s->addWidget(password);
        s->addSpacing(10);
        s->addWidget(forgotLink(QStringLiteral("Forgot Password?"), 14, passwordSection), 0, Qt::AlignLeft);
    }
    column->addWidget(passwordSection);

    AppTextField* otpEmail = nullptr;
    AppTextField* phone = nullptr;
    {
        auto* s = section(otpSection, 0, content);
        s->addWidget(channelSwitch(ChannelSwitch::Motion::slide, otpSection));
        s->addSpacing(qRound(ScreenUtil::h(18)));

        auto* e = section(otpEmailSection, 8, otpSection);
        e->addWidget(mobileLabel(QStringLiteral("Email"), otpEmailSection));
        otpEmail = textField(QStringLiteral("otpEmailField"), state->otpEmailController,
            QStringLiteral("Please enter your email"), &patterns::emailFieldMessage, otpEmailForm, otpEmailSection);
        e->addWidget(otpEmail);
        s->addWidget(otpEmailSection);

        auto* ph = section(phoneSection, 8, otpSection);
        ph->addWidget(mobileLabel(QStringLiteral("Phone"), phoneSection));
        // Needs phoneSection from section() above, since both the dial-code box and the field are
        // parented to it. The maker runs within the call and also sets `phone`, which
        // setFirstFields() dereferences below. The 0 is the corner radius of the dial-code box.
        addPhoneLine(ph, 0, [&] {
            auto o = phoneFieldOptions<AppTextField::Options>();
            o.hintText = QStringLiteral("Enter your Phone");
            o.onFieldSubmitted = onEnter;
            return phone = new AppTextField(std::move(o), phoneSection);
        });
        s->addWidget(phoneSection);
    }
    column->addWidget(otpSection);
    column->addSpacing(qRound(ScreenUtil::h(28)));
    setFirstFields(email->lineEdit(), otpEmail->lineEdit(), phone->lineEdit());

    // The address of the controller's own flag, not a copy of its value, so the button can follow
    // later changes; null when there is no controller.
    const core::Rx<bool>* busy = state->controller ? &state->controller->isLoading : nullptr;
    PrimaryButton* button = mobilePrimaryButton(
        QStringLiteral("Login"), [this] { submit(); }, busy, 60, 0, content);
    button->setObjectName(QStringLiteral("loginSubmitButton"));
    column->addWidget(button);
    // The base asks the button itself whether a request runs, so Enter in a field is held back by
    // the same state the button has. The label hook lets applyMode() change "Login" to "Send OTP".
    setSubmitButton(
        [button](const QString& label) { button->setLabel(label); }, [button] { return button->isLoading(); });

    // Made without a parent and handed over through the frame options below, apart from the
    // content column. No name is passed for the question label, so it gets no object name here.
    auto* footer = new QWidget;
    auto* line = box::row(footer, QMargins(0, 0, 0, 0));
    addSignUpLine(line, 14, footer);

    MobileAuthPage::Options frame;
    // The content column has no side margins of its own; they are set here on the frame.
    frame.sideMargin = 20;
    frame.footer = footer;
    auto* layout = box::column(this, QMargins(0, 0, 0, 0));
    layout->addWidget(new MobileAuthPage(content, frame, this));
    // Brings a newly built layout in line with the state: if the one-time code was chosen in the
    // other layout, this one opens with that section and "Send OTP" on the button.
    applyMode();
}
