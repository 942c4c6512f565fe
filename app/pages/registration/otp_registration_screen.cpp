#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/otp_code_field/otp_code_field.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/registration/registration_step.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

QWidget* createOtpRegistrationScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    // The code as typed on this visit; a new visit starts empty.
    auto enteredCode = std::make_shared<QString>();

    column->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/mail.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(QStringLiteral("Check Your Mail"), 24, content));
    column->addSpacing(10);
    auto* message = new QLabel(content);
    message->setObjectName(QStringLiteral("otpMessage"));
    message->setTextFormat(Qt::RichText);
    message->setAlignment(Qt::AlignHCenter);
    message->setWordWrap(true);
    TextStyle { 13, 400, tokens::color(tokens::kSecondaryGrey), {} }.applyTo(message);
    message->setText(QStringLiteral("We have sent a verification code to<br> <span style=\"color:#1B1B1B;"
                                    "font-weight:600;\">%1</span><br>Enter the code below to continue.")
                         .arg(c->emailController->text().toHtmlEscaped()));
    column->addWidget(message);
    column->addSpacing(24);

    OtpCodeField::Style style;
    style.cellSize = QSize(52, 52);
    style.radius = 6;
    style.filledCellsActive = false;
    auto* code = new OtpCodeField(style, content);
    column->addWidget(code, 0, Qt::AlignHCenter);
    auto verify = [c](const QString& typed) {
        if (c)
            QCoro::connect(c->verifyRegistrationOtp(typed), c.data(), [] {});
    };
    QObject::connect(
        code, &OtpCodeField::changed, content, [enteredCode](const QString& typed) { *enteredCode = typed; });
    QObject::connect(code, &OtpCodeField::completed, content, verify);
    column->addSpacing(24);

    auto* verifyButton = new AuthPrimaryButton(
        QStringLiteral("Verify"), [verify, enteredCode] { verify(*enteredCode); }, content);
    verifyButton->setObjectName(QStringLiteral("otpVerifyButton"));
    column->addWidget(verifyButton);
    column->addSpacing(20);

    auto* hint = authText(QStringLiteral("Didn't get the code?"), 13, 400, tokens::kSecondaryGrey, content);
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    column->addSpacing(6);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* resend = new AuthTextLink(
        QStringLiteral("Resend email"),
        [c] {
            if (c && !c->isLoading.peek())
                QCoro::connect(c->registerEmail(), c.data(), [](bool) {});
        },
        13, 600, content);
    resend->setObjectName(QStringLiteral("resendEmailLink"));
    row->addWidget(resend);
    row->addWidget(authText(QStringLiteral("  •  "), 13, 400, tokens::kSecondaryGrey, content));
    auto* change = new AuthTextLink(
        QStringLiteral("Change email"), [] { core::Navigator::instance().back(); }, 13, 600, content);
    change->setObjectName(QStringLiteral("changeEmailLink"));
    row->addWidget(change);
    row->addStretch();
    column->addLayout(row);
    c->isLoading.subscribe(core::lifetimeOf(verifyButton), [verifyButton, resend](bool busy) {
        verifyButton->setBusy(busy);
        resend->setActive(!busy);
    });
    return registration_step::framedPage(QStringLiteral("otpRegistrationScreen"), content);
}
