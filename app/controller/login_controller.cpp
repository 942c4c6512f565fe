/*
 * Signs a user in by password or requests a one-time code, with a toast for each failure. Both
 * actions are coroutines that take a lifetime guard before their first wait and test it before
 * touching a member again, because the controller can close while a request runs. A password
 * sign-in saves the session, waits for the flush, starts loading the home data and only then
 * navigates. A code request passes the contact and login type on to `/otp-login`, whose controller
 * verifies the code.
 */
#include "controller/login_controller.h"

#include "controller/access/access_controller.h"
#include "controller/account_controller.h"
#include "controller/auth_replies.h"
#include "controller/dashboard/dashboard_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/auth/auth_response.h"
#include "service/auth_service.h"
#include "utils/log.h"
#include "utils/phone_numbers.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QCoroTimer>

json::Object LoginController::loginOtpBody(const QString& contact, const QString& loginType)
{
    json::Object body;
    if (loginType == u"phone") {
        // Only a contact that starts with "+" is searched for a calling code. If "91" is found in
        // "+919876543210", the body carries phone "9876543210" and country_code "+91". A contact
        // without "+" is sent whole, with "+91" as its country code.
        const QString digits = contact.startsWith(u'+') ? contact.mid(1) : contact;
        const QString callingCode = contact.startsWith(u'+') ? phone::leadingCallingCode(digits) : QString();
        if (callingCode.isEmpty()) {
            body["phone"] = json::toJsonString(digits);
            body["country_code"] = "+91";
        } else {
            body["phone"] = json::toJsonString(digits.mid(callingCode.size()));
            body["country_code"] = json::toJsonString(u'+' + callingCode);
        }
        body["login_type"] = "phone";
    } else {
        body["email"] = json::toJsonString(contact);
        body["login_type"] = "email";
    }
    return body;
}

QString LoginController::signInFailureText(const EndpointReply& reply)
{
    const QString unexpected = QStringLiteral("The server answered unexpectedly. Please try again later.");
    // Tested first because a request that got no answer has no status to judge by; the kind of
    // transport failure picks the text instead.
    if (reply.unanswered()) {
        switch (reply.transport) {
        case TransportFailure::TimedOut:
            return QStringLiteral("The server did not answer in time. Please try again later.");
        case TransportFailure::Interrupted:
        case TransportFailure::TooLarge:
            return unexpected;
        default:
            return QStringLiteral("Cannot reach the server. Check your connection and try again.");
        }
    }
    if (reply.denied())
        return QStringLiteral("No Active Account Found!");
    // A 400 without a readable reason falls through to the last line and shows as "(400)".
    if (reply.badRequest())
        if (const auto detail = reply.reason())
            return *detail;
    // A successful status gets here when the caller found no usable session in the body, so the
    // text leaves the status number out.
    if (reply.ok())
        return unexpected;
    return QStringLiteral("The server answered unexpectedly (%1). Please try again later.").arg(reply.status);
}

QCoro::Task<bool> LoginController::loginWithCredentials(QString email, QString password)
{
    // False once this controller is closed (the user left the page) or deleted.
    const auto self = lifetime().guard();
    isLoading = true;
    json::Object body;
    body["email"] = json::toJsonString(email);
    body["password"] = json::toJsonString(password);
    const EndpointReply response = co_await auth_calls::login(std::move(body));
    // Tested before `isLoading` is written, since the controller may no longer exist after the
    // wait.
    if (!self)
        co_return false;
    isLoading = false;
    if (response.unanswered()) {
        qCDebug(lcAuth).noquote() << "Error Login =>" << response.error;
        customSnackBar(signInFailureText(response), ToastType::failed);
        co_return false;
    }
    qCDebug(lcAuth) << "Login StatusCode =>" << response.status;

    if (response.ok()) {
        QString error;
        const auto object = json::parseObject(response.body, &error);
        // `error` takes the reason of whichever step failed, the JSON parse or the reading of the
        // session. It stays unset when the session reads well but lacks a token, so the log line
        // below words that case itself.
        const auto auth = object ? AuthResponse::fromJson(*object, &error) : std::nullopt;
        if (!auth || !auth->hasBothTokens()) {
            qCDebug(lcAuth).noquote() << "Error Login => the answer holds no session:"
                                      << (auth ? QStringLiteral("a token is missing") : error);
            customSnackBar(signInFailureText(response), ToastType::failed);
            co_return false;
        }
        using namespace prefkeys;
        SharedPref::saveString(QString::fromLatin1(userAccessTokenKey), auth->accessToken);
        SharedPref::saveString(QString::fromLatin1(refreshTokenKey), auth->refreshToken);
        SharedPref::saveString(QString::fromLatin1(userNameKey), auth->name);
        SharedPref::saveString(QString::fromLatin1(userEmailKey), auth->email);
        // The save is waited for here, so the move to `/home` never starts ahead of it. The two
        // `Session` fields set next are static and need no live controller.
        co_await SharedPref::flushSecrets();
        Session::userEmail = auth->email;
        Session::userName = auth->name;
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        // The guard is tested again because both the flush and the 50 ms pause give the page time
        // to close. In that case nothing is prewarmed and no navigation starts, though the session
        // stays saved.
        if (!self)
            co_return false;
        // Runs before the navigation so that the home page's controllers are already in place,
        // with their loads under way, when it opens.
        prewarmHomeData();
        core::Navigator::instance().offAll(QStringLiteral("/home"));
        co_return true;
    }

    qCDebug(lcAuth).noquote() << "Error Login =>" << response.status << applog::loggedBody(response.body);
    customSnackBar(signInFailureText(response), ToastType::failed);
    co_return false;
}

void LoginController::prewarmHomeData()
{
    auto& locator = core::ServiceLocator::instance();
    // An access controller that is already registered is left as it is, while a dashboard found
    // below is refreshed.
    if (!locator.isRegistered<AccessController>())
        locator.putPermanent(std::make_unique<AccessController>());
    // The dashboard kept from an earlier session was cleared at its end.
    if (auto* dashboard = locator.find<DashboardController>())
        dashboard->refreshDashboard();
    else
        locator.putPermanent(std::make_unique<DashboardController>());
    // The account controller is reloaded only if one exists; it is not created here.
    if (auto* account = core::find<AccountController>())
        account->loadData();
}

QCoro::Task<> LoginController::sendLoginOTP(QString contact, QString loginType)
{
    const auto self = lifetime().guard();
    isLoading = true;
    const EndpointReply response = co_await auth_calls::sendLoginOtp(loginOtpBody(contact, loginType));
    if (!self)
        co_return;
    isLoading = false;
    // The callback shows the toast for a reply that yields no object, so the empty case below
    // returns without a second one.
    const auto answer = answerObject(response, "Error Send Login OTP =>", "Send Login OTP StatusCode =>",
        [] { customSnackBar(QStringLiteral("Failed to send OTP. Please try again."), ToastType::failed); });
    if (!answer)
        co_return;
    if (response.ok()) {
        customSnackBar(
            firstReplyText(answer, { "message" }, QStringLiteral("OTP sent successfully")), ToastType::success);
        // `LoginOtpController::onInit` reads these two keys by the same names, so they must change
        // together.
        core::Navigator::instance().to(QStringLiteral("/otp-login"),
            QVariantMap { { QStringLiteral("emailOrPhone"), contact }, { QStringLiteral("loginType"), loginType } });
        co_return;
    }
    customSnackBar(
        firstReplyText(answer, { "message", "detail" }, QStringLiteral("Failed to send OTP")), ToastType::failed);
}
