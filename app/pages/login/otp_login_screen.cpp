#include "pages/login/otp_login_screen.h"

#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/otp_code_field/otp_code_field.h"
#include "controller/login_otp_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/shared_pref.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

class OtpLoginScreen : public QWidget {
public:
    OtpLoginScreen()
    {
        setObjectName(QStringLiteral("otpLoginScreen"));
        // Every visit works with a fresh controller (and a fresh countdown).
        auto& locator = core::ServiceLocator::instance();
        locator.remove<LoginOtpController>();
        m_controller = locator.put(std::make_unique<LoginOtpController>());

        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/mail.svg"), content), 0, Qt::AlignHCenter);
        column->addSpacing(20);
        column->addWidget(authTitle(QStringLiteral("Check Your Phone Or Mail"), 22, content));
        column->addSpacing(10);
        auto* message = new QLabel(content);
        message->setObjectName(QStringLiteral("otpMessage"));
        message->setTextFormat(Qt::RichText);
        message->setAlignment(Qt::AlignHCenter);
        message->setWordWrap(true);
        TextStyle { 14, 400, tokens::color(tokens::kSecondaryGrey), {} }.applyTo(message);
        message->setText(
            QStringLiteral("<div style=\"line-height:150%;\">We've sent a OTP to<br><b style=\"color:#1B1B1B;\">%1</b>"
                           "<br>Enter the code below to continue.</div>")
                .arg(m_controller->maskedContact.toHtmlEscaped()));
        column->addWidget(message);
        column->addSpacing(26);

        m_code = new OtpCodeField(OtpCodeField::Style {}, content);
        column->addWidget(m_code, 0, Qt::AlignHCenter);
        connect(m_code, &OtpCodeField::changed, this, [this](const QString& code) { m_enteredCode = code; });
        connect(m_code, &OtpCodeField::completed, this, [this](const QString& code) { verify(code); });
        column->addSpacing(26);

        auto* login = new AuthPrimaryButton(
            QStringLiteral("Login"), [this] { verify(m_enteredCode); }, AuthPrimaryButton::Style { 8, 15, 0.6 },
            content);
        login->setObjectName(QStringLiteral("otpLoginButton"));
        column->addWidget(login);
        column->addSpacing(22);

        auto* hint = authText(QStringLiteral("Didn't get the code?"), 13, 400, tokens::kSecondaryGrey, content);
        hint->setAlignment(Qt::AlignHCenter);
        column->addWidget(hint);
        column->addSpacing(6);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addStretch();
        m_countdown = authText(QString(), 13, 500, tokens::kSecondaryGrey, content);
        m_countdown->setObjectName(QStringLiteral("resendCountdown"));
        m_countdown->setWordWrap(false);
        row->addWidget(m_countdown);
        QPointer<LoginOtpController> c(m_controller);
        m_resend = new AuthTextLink(
            QStringLiteral("Resend OTP"),
            [c] {
                if (c && !c->isLoading.peek())
                    QCoro::connect(c->resendOtp(), c.data(), [] {});
            },
            13, 600, content);
        m_resend->setObjectName(QStringLiteral("resendOtpLink"));
        row->addWidget(m_resend);
        row->addSpacing(8);
        row->addWidget(authText(QStringLiteral("·"), 13, 600, tokens::kSecondaryGrey, content));
        row->addSpacing(8);
        const bool byPhone = Session::loginType == u"phone";
        auto* change = new AuthTextLink(
            byPhone ? QStringLiteral("Change Phone no.") : QStringLiteral("Change email"),
            [] { core::Navigator::instance().back(); }, 13, 600, content);
        change->setObjectName(QStringLiteral("changeContactLink"));
        row->addWidget(change);
        row->addStretch();
        column->addLayout(row);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new DesktopAuthLayout(content, this));

        m_controller->isLoading.subscribe(core::lifetimeOf(login), [login](bool busy) { login->setBusy(busy); });
        core::watch(core::lifetimeOf(m_countdown), [this] { refreshResend(); });
    }

    ~OtpLoginScreen() override
    {
        // Only this visit's controller: a later visit may have put its own.
        auto& locator = core::ServiceLocator::instance();
        if (m_controller && locator.isPrepared<LoginOtpController>()
            && locator.find<LoginOtpController>() == m_controller)
            locator.remove<LoginOtpController>();
    }

private:
    void verify(const QString& code)
    {
        if (m_controller)
            QCoro::connect(m_controller->verifyLoginOtp(code), m_controller.data(), [] {});
    }

    void refreshResend()
    {
        if (!m_controller)
            return;
        const int left = m_controller->resendCountdown.value();
        const bool busy = m_controller->isLoading.value();
        m_countdown->setVisible(left > 0);
        m_countdown->setText(QStringLiteral("Resend OTP in ") + m_controller->resendCountdownText());
        m_resend->setVisible(left == 0);
        m_resend->setActive(!busy);
    }

    QPointer<LoginOtpController> m_controller;
    OtpCodeField* m_code = nullptr;
    QLabel* m_countdown = nullptr;
    AuthTextLink* m_resend = nullptr;
    QString m_enteredCode;
};

} // namespace

QWidget* createOtpLoginScreen()
{
    return new OtpLoginScreen;
}
