#include "pages/forgotpassword/forgot_password_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/otp_code_field/otp_code_field.h"
#include "controller/otp_verification_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

QWidget* createOtpForgotPasswordScreen()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("otpForgotPasswordScreen"));
    QPointer<OtpVerificationController> c = core::find<OtpVerificationController>();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/mail.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(QStringLiteral("Check Your Mail"), 24, content));
    column->addSpacing(10);
    auto* message = new QLabel(content);
    message->setTextFormat(Qt::RichText);
    message->setAlignment(Qt::AlignHCenter);
    message->setWordWrap(true);
    TextStyle { 13, 400, tokens::color(tokens::kSecondaryGrey), {} }.applyTo(message);
    message->setText(QStringLiteral("<div style=\"line-height:150%;\">We have sent a verification code to<br> "
                                    "<b style=\"color:#1B1B1B;\">%1</b><br>Enter the code below to continue.</div>")
                         .arg((c ? c->email : QString()).toHtmlEscaped()));
    column->addWidget(message);
    column->addSpacing(24);

    OtpCodeField::Style style;
    style.cellSize = QSize(52, 52);
    style.radius = 6;
    auto* code = new OtpCodeField(style, content);
    column->addWidget(code, 0, Qt::AlignHCenter);
    auto verify = [c] {
        if (c)
            QCoro::connect(c->verifyOtp(), c.data(), [] {});
    };
    QObject::connect(code, &OtpCodeField::changed, page, [c](const QString& typed) {
        if (c)
            c->otpController->setText(typed);
    });
    QObject::connect(code, &OtpCodeField::completed, page, verify);
    column->addSpacing(24);
    auto* verifyButton = new AuthPrimaryButton(QStringLiteral("Verify"), verify, content);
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
                QCoro::connect(c->resendOtp(), c.data(), [] {});
        },
        13, 600, content);
    row->addWidget(resend);
    row->addWidget(authText(QStringLiteral("  •  "), 13, 400, tokens::kSecondaryGrey, content));
    row->addWidget(new AuthTextLink(
        QStringLiteral("Change email"), [] { core::Navigator::instance().back(); }, 13, 600, content));
    row->addStretch();
    column->addLayout(row);
    if (c)
        c->isLoading.subscribe(core::lifetimeOf(verifyButton), [verifyButton, resend](bool busy) {
            verifyButton->setBusy(busy);
            resend->setActive(!busy);
        });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopAuthLayout(content, page));
    return page;
}
