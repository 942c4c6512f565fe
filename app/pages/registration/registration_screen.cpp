#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/country_picker/country_picker_drawer.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/login/widgets/dial_code_box.h"
#include "pages/registration/registration_step.h"
#include "pages/webview/webview_screen.h"
#include "utils/design_tokens.h"
#include "utils/env.h"
#include "utils/text_patterns.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

void openAgreement(const QString& title)
{
    const QString url = env::value(env::kWebsiteUrl) + QStringLiteral("/en/privacy-policy");
    core::Navigator::instance().to(webViewRoute(title, url));
}

} // namespace

QWidget* createRegistrationScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);

    column->addWidget(authDarkLogo(32, content));
    column->addSpacing(22);
    column->addWidget(authTitle(QStringLiteral("Create Your Free Account"), 24, content));
    column->addSpacing(8);
    column->addWidget(authSubtitle(
        QStringLiteral("All-in-one platform to manage leads, deals, and partners. 100% Free. No credit card required"),
        content));
    column->addSpacing(24);

    column->addWidget(authLabel(QStringLiteral("Email"), content));
    column->addSpacing(6);
    AuthTextField::Options email;
    email.controller = c->emailController;
    email.hint = QStringLiteral("Please enter your email");
    email.keyboardType = TextInputType::emailAddress;
    email.validator = &patterns::emailFieldMessage;
    email.autovalidateMode = AutovalidateMode::onUserInteraction;
    email.form = form;
    auto* emailField = new AuthTextField(std::move(email), content);
    emailField->setObjectName(QStringLiteral("registrationEmailField"));
    column->addWidget(emailField);
    column->addSpacing(16);

    column->addWidget(authLabel(QStringLiteral("Phone"), content));
    column->addSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* dialBox = new DialCodeBox(
        4,
        [c] {
            showCountryPickerDrawer([c](const CountryRecord& chosen) {
                if (!c)
                    return;
                c->selectedCountryName = chosen.name;
                c->selectedDialCode = chosen.dialCode;
            });
        },
        content);
    core::watch(core::lifetimeOf(dialBox), [c, dialBox] {
        if (c)
            dialBox->setDialCode(c->shownDialCode());
    });
    row->addWidget(dialBox, 0, Qt::AlignTop);
    AuthTextField::Options phone;
    phone.controller = c->phoneController;
    phone.hint = QStringLiteral("Enter your Phone");
    phone.keyboardType = TextInputType::phone;
    phone.inputFormatters = { InputFormatters::digitsOnly() };
    phone.maxLength = 14;
    phone.validator = [c](const QString& text) { return c ? c->validatePhone(text) : std::nullopt; };
    phone.autovalidateMode = AutovalidateMode::onUserInteraction;
    phone.form = form;
    auto* phoneField = new AuthTextField(std::move(phone), content);
    phoneField->setObjectName(QStringLiteral("registrationPhoneField"));
    row->addWidget(phoneField, 1);
    column->addLayout(row);
    column->addSpacing(24);

    auto* next = new AuthPrimaryButton(
        QStringLiteral("Continue"),
        [c, form] {
            if (c && form->validate())
                QCoro::connect(c->registerEmail(), c.data(), [](bool) {});
        },
        content);
    next->setObjectName(QStringLiteral("registrationContinueButton"));
    column->addWidget(next);
    c->isLoading.subscribe(core::lifetimeOf(next), [next](bool busy) { next->setBusy(busy); });
    column->addSpacing(16);

    auto* agreement = new QLabel(content);
    agreement->setObjectName(QStringLiteral("agreementLine"));
    agreement->setTextFormat(Qt::RichText);
    agreement->setAlignment(Qt::AlignHCenter);
    agreement->setWordWrap(true);
    TextStyle { 12, 400, tokens::color(tokens::kSecondaryGrey), {} }.applyTo(agreement);
    agreement->setText(QStringLiteral(
        "By clicking on Continue,<br>You agree all <a href=\"terms\" style=\"color:#2196F3;text-decoration:none;\">"
        "Terms of Use</a> &amp; <a href=\"privacy\" style=\"color:#2196F3;text-decoration:none;\">Privacy Policy</a>"));
    QObject::connect(agreement, &QLabel::linkActivated, agreement, [](const QString& link) {
        openAgreement(link == u"terms" ? QStringLiteral("Terms of Use") : QStringLiteral("Privacy Policy"));
    });
    column->addWidget(agreement);
    column->addSpacing(18);

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(authText(QStringLiteral("Already have an account? "), 13, 400, tokens::kSecondaryGrey, content));
    auto* logIn = new AuthTextLink(
        QStringLiteral("Log In"), [] { core::Navigator::instance().offAll(QStringLiteral("/login")); }, 13, 600,
        content);
    logIn->setObjectName(QStringLiteral("logInLink"));
    footer->addWidget(logIn);
    footer->addStretch();
    column->addLayout(footer);
    return registration_step::framedPage(QStringLiteral("registrationScreen"), content);
}
