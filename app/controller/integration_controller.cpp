#include "controller/integration_controller.h"

#include "service/endpoint.h"
#include "service/meeting_service.h"
#include "utils/json.h"
#include "utils/toast.h"

QCoro::Task<> IntegrationController::fetchStatus()
{
    auto alive = lifetime().guard();
    isCheckingStatus = true;
    const ApiResponse r = co_await MeetingService().gmailStatus();
    if (!alive)
        co_return;
    isCheckingStatus = false;
    const auto object = endpoint::judgeAny2xx(r, {}).ok() ? json::parseObject(r.body) : std::nullopt;
    if (!object) {
        customSnackBar(QStringLiteral("Something went wrong. Please try again later"), ToastType::failed);
        co_return;
    }
    const json::Reader reader(*object);
    gmailStatus = GmailStatus { reader.boolean("connected"), reader.string("email") };
}
