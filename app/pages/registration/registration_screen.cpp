#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/country_picker/country_picker_drawer.h"
#include "common_widgets/desktop_auth_layout/auth_step_column.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/shared/sign_in/dial_code_box.h"
#include "pages/registration/registration_step.h"
#include "pages/shared/sign_in/submit_when_valid.h"
#include "pages/shared/webview_screen.h"
#include "utils/design_tokens.h"
#include "utils/env.h"
#include "utils/screen_util.h"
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

void continuePressed(const QPointer<RegistrationController>& c, AppForm* form)
{
    submitWhenValid(c, form, &RegistrationController::registerEmail);
}

QLabel* agreementLine(double px, QWidget* parent)
{
    auto* agreement = new QLabel(parent);
    agreement->setObjectName(QStringLiteral("agreementLine"));
    agreement->setTextFormat(Qt::RichText);
    agreement->setAlignment(Qt::AlignHCenter);
    agreement->setWordWrap(true);
    TextStyle { px, 400, tokens::color(tokens::kSecondaryGrey), {} }.applyTo(agreement);
    agreement->setText(QStringLiteral("By clicking on Continue,<br>You agree all <a href=\"terms\" "
                                      "style=\"color:%1;text-decoration:none;\">Terms of Use</a> &amp; "
                                      "<a href=\"privacy\" style=\"color:%1;text-decoration:none;\">Privacy Policy</a>")
                           .arg(tokens::css(tokens::kBrandBlue)));
    QObject::connect(agreement, &QLabel::linkActivated, agreement, [](const QString& link) {
        openAgreement(link == u"terms" ? QStringLiteral("Terms of Use") : QStringLiteral("Privacy Policy"));
    });
    return agreement;
}

// "Already have an account? " and "Log In", which leaves the chain for the sign-in page.
QWidget* logInLine(double px, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = box::row(line, QMargins(0, 0, 0, 0), 0);
    row->addStretch();
    auto* question = authText(QStringLiteral("Already have an account? "), px, 400, tokens::kSecondaryGrey, line);
    question->setWordWrap(false);
    row->addWidget(question);
    auto* logIn = new AuthTextLink(
        QStringLiteral("Log In"), [] { core::Navigator::instance().offAll(QStringLiteral("/login")); }, px, 600, line);
    logIn->setObjectName(QStringLiteral("logInLink"));
    row->addWidget(logIn);
    row->addStretch();
    return line;
}

// The desktop phone line: the dial-code box that opens the country drawer, then the number.
void addDesktopPhone(const QPointer<RegistrationController>& c, AppForm* form, QVBoxLayout* column, QWidget* content)
{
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
    phone.onSubmitted = [c, form](const QString&) { continuePressed(c, form); };
    auto* phoneField = new AuthTextField(std::move(phone), content);
    phoneField->setObjectName(QStringLiteral("registrationPhoneField"));
    row->addWidget(phoneField, 1);
    column->addLayout(row);
}

// The compact phone field with its country code picker.
void addCompactPhone(const QPointer<RegistrationController>& c, AppForm* form, QVBoxLayout* column, QWidget* content)
{
    CountryCodePickerField::Binding phone;
    phone.compact = true;
    phone.controller = c->phoneController;
    phone.countryCode = &c->selectedDialCode;
    phone.countryName = &c->selectedCountryName;
    phone.hint = QStringLiteral("Enter your Phone");
    phone.form = form;
    auto* phoneField = new CountryCodePickerField(std::move(phone), content);
    phoneField->setObjectName(QStringLiteral("registrationPhoneField"));
    column->addWidget(phoneField);
}

QWidget* registrationContent(const QPointer<RegistrationController>& c, bool compact)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);
    AuthStepColumn step(column, content, compact);
    if (compact)
        column->setContentsMargins(0, qRound(ScreenUtil::h(24)), 0, 0);
    column->addWidget(authDarkLogo(compact ? 40 : 32, content));
    step.gap(22);
    step.title(QStringLiteral("Create Your Free Account"),
        QStringLiteral("All-in-one platform to manage leads, deals, and partners. 100% Free. No credit card required"));
    step.gap(24);

    step.caption(QStringLiteral("Email"));
    step.field(AuthStepColumn::emailField(QStringLiteral("registrationEmailField"), c->emailController,
        &patterns::emailFieldMessage, form, [c, form](const QString&) { continuePressed(c, form); }));
    step.gap(16);

    step.caption(QStringLiteral("Phone"));
    if (compact)
        addCompactPhone(c, form, column, content);
    else
        addDesktopPhone(c, form, column, content);
    step.gap(24, 28);

    step.primaryButton(
            QStringLiteral("Continue"), [c, form] { continuePressed(c, form); }, &c->isLoading)
        ->setObjectName(QStringLiteral("registrationContinueButton"));
    step.gap(16);

    column->addWidget(agreementLine(compact ? 13 : 12, content));
    if (compact)
        return content;
    column->addSpacing(18);
    column->addWidget(logInLine(13, content));
    return content;
}

} // namespace

QWidget* createRegistrationScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    return registration_step::stepPage(
        QStringLiteral("registrationScreen"), [c](bool compact) { return registrationContent(c, compact); },
        [] {
            registration_step::CompactFrame frame;
            frame.backBar = false;
            frame.footer = logInLine(14, nullptr);
            return frame;
        });
}
