/*
 * Runs the code page: it masks the contact, counts down to the next resend, asks for a new code
 * and verifies the one entered. `onInit` takes the contact and login type from the route, and the
 * requests are built from them. A verified code saves the tokens first, then tries to add the
 * user's name, email and group, and goes to `/home` however that second request ends. The waits
 * are guarded by a `QPointer`, which turns null only when the controller is deleted.
 */
#include "controller/login_otp_controller.h"

#include "controller/auth_replies.h"
#include "controller/login_controller.h"
#include "core/navigator.h"
#include "models/auth/auth_response.h"
#include "service/api_path.h"
#include "service/auth_service.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

void LoginOtpController::onInit()
{
    const QVariantMap args = core::Navigator::instance().argumentMap();
    emailOrPhone = args.value(QStringLiteral("emailOrPhone")).toString();
    loginType = args.value(QStringLiteral("loginType")).toString();
    maskedContact = maskContact(emailOrPhone, Session::loginType);
    // The page opens with the countdown already running, as the sign-in page has just had a code
    // sent.
    startResendTimer();
}

void LoginOtpController::onClose()
{
    // The timer is null until `startResendTimer` has run once.
    if (m_resendTimer)
        m_resendTimer->stop();
}

QString LoginOtpController::maskContact(const QString& contact, const QString& sessionLoginType)
{
    if (sessionLoginType == u"phone") {
        if (contact.size() <= 6)
            return contact;
        QString compact = contact;
        compact.remove(u'+').remove(u' ');
        if (compact.size() <= 6)
            return contact;
        // "+919876543210" becomes "+91 98XXXXX210". The five X are fixed, whatever number of
        // digits they hide.
        return u'+' + compact.left(2) + u' ' + compact.mid(2, 2) + QStringLiteral("XXXXX") + compact.right(3);
    }
    if (sessionLoginType == u"email") {
        const QStringList parts = contact.split(u'@');
        // Anything without exactly one "@", or with fewer than two characters before it, is
        // returned unmasked.
        if (parts.size() != 2 || parts[0].size() < 2)
            return contact;
        return parts[0].left(1) + QString(parts[0].size() - 1, u'x') + u'@' + parts[1];
    }
    return {};
}

void LoginOtpController::startResendTimer()
{
    // The timer is built and connected once and then reused; connecting on every resend would make
    // each tick count down more than once.
    if (!m_resendTimer) {
        m_resendTimer = new QTimer(this);
        m_resendTimer->setInterval(1000);
        connect(m_resendTimer, &QTimer::timeout, this, [this] {
            // From 2 a tick gives 1, and the next gives 0 and stops the timer, so the count never
            // goes below zero.
            if (resendCountdown.peek() > 1) {
                resendCountdown = resendCountdown.peek() - 1;
            } else {
                resendCountdown = 0;
                m_resendTimer->stop();
            }
        });
    }
    // Stopping first gives the restarted countdown a full first second.
    m_resendTimer->stop();
    resendCountdown = kResendSeconds;
    m_resendTimer->start();
}

QString LoginOtpController::resendCountdownText() const
{
    const int left = resendCountdown.value();
    // Seconds are padded to two digits, minutes are not: 65 gives "1:05" and 9 gives "0:09".
    return QString::number(left / 60) + u':' + QStringLiteral("%1").arg(left % 60, 2, 10, QLatin1Char('0'));
}

QCoro::Task<> LoginOtpController::resendOtp()
{
    QPointer<LoginOtpController> self(this);
    isLoading = true;
    // Uses the same body builder as the first request, so a resend asks for the same contact in
    // the same form.
    const EndpointReply response
        = co_await auth_calls::sendLoginOtp(LoginController::loginOtpBody(emailOrPhone, loginType));
    if (!self)
        co_return;
    isLoading = false;
    const auto answer = answerObject(response, "Error resending login OTP =>", "Resend Login OTP StatusCode =>",
        [] { customSnackBar(QStringLiteral("Failed to resend OTP. Please try again."), ToastType::failed); });
    if (!answer)
        co_return;
    if (response.ok()) {
        // Only an accepted resend restarts the countdown; after a failure it stays where it was.
        startResendTimer();
        customSnackBar(firstReplyText(answer, { "message" }, QStringLiteral("OTP has been resent to your email")),
            ToastType::success);
        co_return;
    }
    qCDebug(lcAuth).noquote() << "Error Resend Login OTP =>" << applog::loggedBody(response.body);
    customSnackBar(
        firstReplyText(answer, { "message", "detail" }, QStringLiteral("Failed to resend OTP")), ToastType::failed);
}

QCoro::Task<> LoginOtpController::verifyLoginOtp(QString code)
{
    // Only the length is checked here: "12345" is refused without a request, while any six
    // characters are sent.
    if (code.size() != 6) {
        customSnackBar(QStringLiteral("Please Enter OTP"), ToastType::failed);
        co_return;
    }
    QPointer<LoginOtpController> self(this);
    isLoading = true;
    // Copies: the page and this controller may be gone when the answer lands.
    const QString contact = emailOrPhone;
    json::Object body { { "emailOrPhone", json::toJsonString(contact) }, { "otp", json::toJsonString(code) },
        { "login_type", json::toJsonString(loginType) } };
    const EndpointReply response = co_await auth_calls::verifyLoginOtp(std::move(body));
    if (!self)
        co_return;
    // Writes `isLoading`, so it may run only while the controller is alive. Both uses come after
    // the `self` test and before the next wait.
    auto fail = [&] {
        isLoading = false;
        customSnackBar(QStringLiteral("Failed to verify OTP. Please try again."), ToastType::failed);
    };
    const auto answer = answerObject(response, "Error verifying login OTP =>", "Verify Login OTP StatusCode =>", fail);
    if (!answer)
        co_return;
    QString error;
    // The reply did hold an object, so the server's own message or detail is shown ahead of the
    // fixed text.
    if (!response.ok()) {
        qCDebug(lcAuth).noquote() << "Error Login with OTP =>" << applog::loggedBody(response.body);
        isLoading = false;
        customSnackBar(
            firstReplyText(answer, { "message", "detail" }, QStringLiteral("Failed to verify OTP")), ToastType::failed);
        co_return;
    }

    const auto auth = AuthResponse::fromJson(*answer, &error);
    if (!auth || !auth->hasBothTokens()) {
        qCDebug(lcAuth).noquote() << "Error verifying login OTP => the answer holds no session"
                                  << (auth ? QString() : error);
        fail();
        co_return;
    }
    qCDebug(lcAuth) << "Success Login with OTP => ";
    using namespace prefkeys;
    SharedPref::saveString(QString::fromLatin1(userAccessTokenKey), auth->accessToken);
    SharedPref::saveString(QString::fromLatin1(refreshTokenKey), auth->refreshToken);
    // From here on the controller may be deleted during a wait, yet the sign-in carries on. The
    // code below therefore works with locals and statics, and touches a member only behind the
    // `self` test.
    co_await SharedPref::flushSecrets();

    // The user's own record; its outcome never stops the sign-in.
    const EndpointReply details = co_await auth_calls::selfDetail();
    if (details.unanswered()) {
        qCDebug(lcAuth).noquote() << "Error fetching user details =>" << details.error;
    } else if (details.ok()) {
        const auto record = json::parseObject(details.body, &error);
        if (!record) {
            qCDebug(lcAuth).noquote() << "Error fetching user details =>" << error;
        } else {
            const QString name = firstReplyText(record, { "name", "username" }, QString());
            // Falls back to the local copy of the contact when the record has no email.
            const QString email = firstReplyText(record, { "email" }, contact);
            SharedPref::saveString(QString::fromLatin1(userNameKey), name);
            SharedPref::saveString(QString::fromLatin1(userEmailKey), email);
            Session::userName = name;
            Session::userEmail = email;
            const json::Array* groups = json::Reader(*record).array("groups");
            // Only the first group counts: for groups named "Sales" and "Ops", "Sales" is saved.
            // With no group, or one without a name, the stored value is left untouched.
            if (groups && !groups->empty() && groups->front().is_object()) {
                const QString group = json::Reader(groups->front()).string("name");
                if (!group.isEmpty())
                    SharedPref::saveString(QString::fromLatin1(userGroupKey), group);
            }
        }
    }

    if (self)
        isLoading = false;
    core::Navigator::instance().offAll(QStringLiteral("/home"));
    // Delays the toast until 300 ms after the move to `/home` began; nothing after this wait uses
    // the controller.
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    customSnackBar(QStringLiteral("Login successful"), ToastType::success);
}
