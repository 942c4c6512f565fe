#include "controller/business_controller.h"

#include "controller/record_profile_load.h"
#include "service/api_path.h"

#include <QPointer>

void BusinessController::initBusinessProfile(const QVariant& arguments)
{
    const std::optional<qint64> id = record_profile::routeId(arguments);
    if (!id) {
        profileId = std::nullopt;
        business = std::nullopt;
        errorMessage = QString();
        return;
    }
    if (profileId.peek() == id && business.peek())
        return;
    profileId = id;
    lifetime().start(fetchBusinessById(*id));
}

QCoro::Task<> BusinessController::fetchBusinessById(qint64 id)
{
    if (isLoading.peek())
        co_return;
    QPointer<BusinessController> self(this);
    isLoading = true;
    errorMessage = QString();
    const record_profile::Loaded loaded = co_await record_profile::fetch(ApiPath::getAccountById(id));
    if (!self)
        co_return;
    isLoading = false;
    // A load asked for while this one ran: the record now wanted is loaded instead.
    if (profileId.peek() && *profileId.peek() != id) {
        lifetime().start(fetchBusinessById(*profileId.peek()));
        co_return;
    }
    if (loaded.object) {
        const Business record = Business::fromJson(*loaded.object);
        business = std::optional<Business>(record);
    } else {
        errorMessage = loaded.error;
    }
}
