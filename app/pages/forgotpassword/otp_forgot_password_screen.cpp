/*
 * Builds the page that takes the mailed recovery code. The typed code is kept in two places: a
 * shared string that every layout build receives, and the controller's own code controller, which
 * is updated on each change and again on submit. Verifying and resending are coroutines tied to
 * the controller.
 */
#include "pages/forgotpassword/forgot_password_screens.h"
#include "pages/shared/sign_in/password_page_parts.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/otp_code_field/otp_code_step.h"
#include "controller/otp_verification_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

#include <QPointer>

namespace {

QWidget* otpForgotPasswordLayout(
    const QPointer<OtpVerificationController>& c, const std::shared_ptr<QString>& typed, bool compact)
{
    OtpCodeStep::Options o = OtpCodeStep::mailCode(compact, typed, c ? c->email : QString());
    // The controller reads the code from its own code controller.
    o.onSubmit = [c](const QString& code) {
        if (!c)
            return;
        // The code must be stored before verifyOtp() starts, since that call takes no argument.
        c->otpController->setText(code);
        QCoro::connect(c->verifyOtp(), c.data(), [] {});
    };
    o.onResend = [c] {
        if (c)
            QCoro::connect(c->resendOtp(), c.data(), [] {});
    };
    o.onChange = [] { core::Navigator::instance().back(); };
    if (c)
        o.busy = &c->isLoading;
    auto* step = new OtpCodeStep(std::move(o));
    // This `typed` is the text carried by the signal and hides the shared string of the same name.
    // `step` is the connection's context, so the connection ends with the widget.
    QObject::connect(step->codeField(), &OtpCodeField::changed, step, [c](const QString& typed) {
        if (c)
            c->otpController->setText(typed);
    });
    return password_pages::page(step, compact);
}

} // namespace

QWidget* createOtpForgotPasswordScreen()
{
    QPointer<OtpVerificationController> c = core::find<OtpVerificationController>();
    // Created once per screen, outside the builder, so a second layout build gets the same string
    // and not a fresh empty one.
    auto typed = std::make_shared<QString>();
    auto* page
        = new ResponsiveAuthPage([c, typed](bool compact) { return otpForgotPasswordLayout(c, typed, compact); });
    page->setObjectName(QStringLiteral("otpForgotPasswordScreen"));
    return page;
}
