/*
 * Sends the reset-link request for the typed address and turns the reply into what the user sees.
 * A readable success shows a toast and moves to the success page, which leads on to the login; the
 * other outcomes that get past the first check end in a failure toast.
 */
#include "controller/forgot_password_controller.h"

#include "core/text_editing_controller.h"
#include "controller/auth_replies.h"
#include "core/navigator.h"
#include "service/api_path.h"
#include "service/auth_service.h"
#include "utils/log.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>

ForgotPasswordController::ForgotPasswordController()
    : emailController(new TextEditingController(this))
{
}

std::optional<QString> ForgotPasswordController::validateEmail(const QString& text)
{
    return patterns::emailFieldMessage(text);
}

QCoro::Task<> ForgotPasswordController::resetPassword()
{
    // The page can be closed during the request, so the check after the wait goes through this
    // pointer instead of `this`.
    QPointer<ForgotPasswordController> self(this);
    isLoading = true;
    // Copied before the wait, so the success page names the address that was sent even if the
    // field has changed since. It is sent as typed, not trimmed.
    const QString email = emailController->text();
    json::Object body;
    body["email"] = json::toJsonString(email);
    const EndpointReply reply = co_await auth_calls::forgotPassword(std::move(body));
    if (!stepAnswered(self, reply))
        co_return;
    qCDebug(lcAuth) << "Forgot Password => " << reply.status;
    QString error;
    const auto answer = json::parseObject(reply.body, &error);
    const bool refused = reply.badRequest() || reply.unauthorized() || reply.notFound();
    // The key depends on the status: a 404 is read from "detail", a success or a 500 from
    // "message".
    const std::optional<QString> text = replyText(answer, reply.ok() ? "message" : refused ? "detail" : "message");
    // Even a successful reply stops here when it holds no text. The toast tells an object without
    // the key from a body that didn't parse.
    if (!text) {
        customSnackBar(answer ? QStringLiteral("The server's answer carries no message.") : error, ToastType::failed);
        co_return;
    }
    if (reply.ok()) {
        customSnackBar(*text, ToastType::success);
        core::Navigator::instance().offAll(QStringLiteral("/success"),
            QVariantMap { { QStringLiteral("title"), QStringLiteral("Forgot Password") },
                { QStringLiteral("message"),
                    QString(QStringLiteral("Password reset link has been sent to ") + u' ' + email) },
                { QStringLiteral("buttonText"), QStringLiteral("Go to Login") },
                { QStringLiteral("nextRoute"), QStringLiteral("/login") } });
        co_return;
    }
    // The two branches differ only in what they log; the user gets the same failure toast.
    if (refused) {
        qCDebug(lcAuth).noquote() << "Error Forgot Password => " << applog::loggedBody(reply.body);
    } else {
        qCDebug(lcAuth) << "Forgot Password StatusCode => " << reply.status;
        qCDebug(lcAuth).noquote() << "Forgot Password Error  => " << applog::loggedBody(reply.body);
    }
    customSnackBar(*text, ToastType::failed);
}
