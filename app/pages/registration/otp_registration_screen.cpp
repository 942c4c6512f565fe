#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/otp_code_field/otp_code_step.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/registration/registration_step.h"

#include <QPointer>

namespace {

QWidget* otpRegistrationContent(
    const QPointer<RegistrationController>& c, const std::shared_ptr<QString>& typed, bool compact)
{
    OtpCodeStep::Options o = OtpCodeStep::mailCode(compact, typed, c ? c->emailController->text() : QString());
    o.desktopContactWeight = 600;
    o.desktopCells.filledCellsActive = false;
    o.onSubmit = [c](const QString& code) {
        if (c)
            QCoro::connect(c->verifyRegistrationOtp(code), c.data(), [] {});
    };
    // A new request with the first step's entries; on success the page stays and the new token counts.
    o.onResend = [c] {
        if (c)
            QCoro::connect(c->registerEmail(), c.data(), [](bool) {});
    };
    o.onChange = [] { core::Navigator::instance().back(); };
    if (c)
        o.busy = &c->isLoading;
    return new OtpCodeStep(std::move(o));
}

} // namespace

QWidget* createOtpRegistrationScreen()
{
    // The code typed on this visit lives in the step, so a new visit starts empty.
    QPointer<RegistrationController> c = registration_step::chainController();
    auto typed = std::make_shared<QString>();
    return registration_step::stepPage(QStringLiteral("otpRegistrationScreen"),
        [c, typed](bool compact) { return otpRegistrationContent(c, typed, compact); });
}
