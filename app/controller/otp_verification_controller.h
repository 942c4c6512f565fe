#pragma once

// The reset-code page. The main API has no operation that checks a reset
// code or sends a new one, so this page reports failure for both and no
// code is ever accepted here; no page opens it (the reset-link request ends
// on the success page).

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

class TextEditingController;

class OtpVerificationController : public core::Controller {
    Q_OBJECT
public:
    explicit OtpVerificationController(QString email);

    const QString email;
    TextEditingController* otpController;
    core::Rx<bool> isLoading { false };

    QCoro::Task<> verifyOtp();
    QCoro::Task<> resendOtp();

protected:
    void onClose() override;
};
