/*
 * Builds the page where the one-time code is typed. createOtpLoginScreen puts a new
 * LoginOtpController in the service locator and gives it to the screen; the screen hands it, with
 * one shared string for the typed code, to otpLoginLayout, which builds the step for a given
 * width. The step's callbacks start the controller's coroutines, and its busy and countdown values
 * are read straight from the controller, which ties the order of destruction to them.
 */
#include "pages/login/otp_login_screen.h"

#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/otp_code_field/otp_code_step.h"
#include "controller/login_otp_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/sign_in/password_page_parts.h"
#include "utils/shared_pref.h"

#include <QPointer>

namespace {

QWidget* otpLoginLayout(const QPointer<LoginOtpController>& c, const std::shared_ptr<QString>& typed, bool compact)
{
    OtpCodeStep::Options o;
    o.compact = compact;
    // The string is made once by the screen's builder and passed to whichever layout is built, so
    // its content is not tied to one layout.
    o.typed = typed;
    o.title = QStringLiteral("Check Your Phone Or Mail");
    o.titleSize = 22;
    o.messageSize = 14;
    o.lead = QStringLiteral("We've sent a OTP to");
    o.contact = c ? c->maskedContact : QString();
    o.buttonLabel = QStringLiteral("Login");
    o.buttonRadius = 8;
    o.buttonFontSize = 15;
    o.busyOpacity = 0.6;
    o.resendLabel = QStringLiteral("Resend OTP");
    o.desktopSeparator = QStringLiteral("·");
    o.desktopSeparatorSpace = 8;
    o.changeLabel
        = Session::loginType == u"phone" ? QStringLiteral("Change Phone no.") : QStringLiteral("Change email");
    // The guarded pointer is tested at the time of the call, so submitting after the controller
    // has gone does nothing.
    o.onSubmit = [c](const QString& code) {
        if (c)
            QCoro::connect(c->verifyLoginOtp(code), c.data(), [] {});
    };
    o.onResend = [c] {
        if (c)
            QCoro::connect(c->resendOtp(), c.data(), [] {});
    };
    o.onChange = [] { core::Navigator::instance().back(); };
    // These are plain addresses inside the controller and don't turn null with `c`; a layout
    // holding them must not outlive it.
    if (c) {
        o.busy = &c->isLoading;
        o.countdown = &c->resendCountdown;
        o.countdownText = [c] { return c ? c->resendCountdownText() : QString(); };
    }
    o.buttonObjectName = QStringLiteral("otpLoginButton");
    o.resendObjectName = QStringLiteral("resendOtpLink");
    o.changeObjectName = QStringLiteral("changeContactLink");
    auto* step = new OtpCodeStep(std::move(o));
    return password_pages::page(step, compact);
}

class OtpLoginScreen : public ResponsiveAuthPage {
public:
    explicit OtpLoginScreen(LoginOtpController* controller)
        : ResponsiveAuthPage([c = QPointer<LoginOtpController>(controller), typed = std::make_shared<QString>()](
                                 bool compact) { return otpLoginLayout(c, typed, compact); })
        , m_controller(controller)
    {
        setObjectName(QStringLiteral("otpLoginScreen"));
    }

    ~OtpLoginScreen() override
    {
        // The layout reads the controller's flags: it goes first.
        delete currentLayout();
        // Only this visit's controller: a later visit may have put its own.
        auto& locator = core::ServiceLocator::instance();
        // Compares identities: if another visit has registered its own controller by now, the
        // pointers differ and that one stays registered.
        if (m_controller && locator.isPrepared<LoginOtpController>()
            && locator.find<LoginOtpController>() == m_controller)
            locator.remove<LoginOtpController>();
    }

private:
    QPointer<LoginOtpController> m_controller;
};

} // namespace

QWidget* createOtpLoginScreen()
{
    // Every visit works with a fresh controller (and a fresh countdown).
    auto& locator = core::ServiceLocator::instance();
    // Removing comes before putting, so the locator doesn't keep an earlier visit's controller.
    // The locator takes the unique_ptr; the screen holds a non-owning pointer.
    locator.remove<LoginOtpController>();
    return new OtpLoginScreen(locator.put(std::make_unique<LoginOtpController>()));
}
