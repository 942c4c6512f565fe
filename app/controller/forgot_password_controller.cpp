#include "controller/forgot_password_controller.h"

#include "core/text_editing_controller.h"
#include "controller/auth_replies.h"
#include "core/navigator.h"
#include "service/api_path.h"
#include "service/api_service.h"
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
    QPointer<ForgotPasswordController> self(this);
    isLoading = true;
    const QString email = emailController->text();
    json::Object body;
    body["email"] = json::toJsonString(email);
    const ApiResponse response = co_await ApiService().postRequest(std::move(body), ApiPath::forgotPassword());
    if (!stepAnswered(self, response))
        co_return;
    qCDebug(lcAuth) << "Forgot Password => " << response.statusCode;
    QString error;
    const auto answer = json::parseObject(response.body, &error);
    const EndpointReply reply = endpoint::judge(response, { 200, 201 }, {});
    const bool refused = reply.badRequest() || reply.unauthorized() || reply.notFound();
    const std::optional<QString> text = replyText(answer, reply.ok() ? "message" : refused ? "detail" : "message");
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
    if (refused) {
        qCDebug(lcAuth).noquote() << "Error Forgot Password => " << applog::loggedBody(response.body);
    } else {
        qCDebug(lcAuth) << "Forgot Password StatusCode => " << response.statusCode;
        qCDebug(lcAuth).noquote() << "Forgot Password Error  => " << applog::loggedBody(response.body);
    }
    customSnackBar(*text, ToastType::failed);
}
