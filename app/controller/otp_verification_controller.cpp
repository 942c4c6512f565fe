/*
 * Answers both the verify and the resend request with a failure message, without contacting a
 * server; only a code of the wrong length gets a different prompt.
 */
#include "controller/otp_verification_controller.h"

#include "core/text_editing_controller.h"
#include "utils/toast.h"

OtpVerificationController::OtpVerificationController(QString e)
    : email(std::move(e))
    , otpController(new TextEditingController(this))
{
}

void OtpVerificationController::onClose()
{
    otpController->clear();
}

QCoro::Task<> OtpVerificationController::verifyOtp()
{
    // Only the length is tested: 5 or 7 characters bring the prompt, and isLoading stays
    // untouched.
    if (otpController->text().size() != 6) {
        customSnackBar(QStringLiteral("Please Enter OTP"), ToastType::failed);
        co_return;
    }
    // No server check exists for a reset code: it is refused, never trusted.
    isLoading = true;
    customSnackBar(QStringLiteral("Failed to verify OTP. Please try again."), ToastType::failed);
    isLoading = false;
}

QCoro::Task<> OtpVerificationController::resendOtp()
{
    isLoading = true;
    customSnackBar(QStringLiteral("Failed to resend OTP. Please try again."), ToastType::failed);
    isLoading = false;
    // Nothing is awaited here, so this statement is what makes the function a coroutine.
    co_return;
}
