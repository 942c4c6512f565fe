#pragma once

// The one-time-code page's controller: the masked contact, the code check
// that signs the user in, and the resend with its 120 s countdown. A fresh
// one serves every visit of the page.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

class QTimer;

class LoginOtpController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kResendSeconds = 120;

    // True while a verify or resend runs (they share it).
    core::Rx<bool> isLoading { false };
    core::Rx<int> resendCountdown { 0 };

    QString emailOrPhone; // the route argument, as the login page built it
    QString loginType; // the route argument, "email" or "phone"
    QString maskedContact;

    void startResendTimer();
    // "2:00", "1:05", "0:09".
    QString resendCountdownText() const;
    QCoro::Task<> resendOtp();
    QCoro::Task<> verifyLoginOtp(QString code);

    // The masking rule of the process-wide login type ("phone" or "email").
    static QString maskContact(const QString& contact, const QString& sessionLoginType);

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_resendTimer = nullptr;
};
