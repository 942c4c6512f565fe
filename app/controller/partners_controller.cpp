#include "controller/partners_controller.h"

#include "controller/record_profile_load.h"
#include "service/api_path.h"

#include <QPointer>

void PartnersController::initPartnerProfile(const QVariant& arguments)
{
    const std::optional<qint64> id = record_profile::routeId(arguments);
    if (!id) {
        profileId = std::nullopt;
        partnerDetails = std::nullopt;
        partnerUser = std::nullopt;
        errorMessage = QString();
        return;
    }
    if (profileId.peek() == id && partnerDetails.peek())
        return;
    profileId = id;
    lifetime().start(fetchPartnerById(*id));
}

QCoro::Task<> PartnersController::fetchPartnerById(qint64 id)
{
    if (isLoading.peek())
        co_return;
    QPointer<PartnersController> self(this);
    isLoading = true;
    errorMessage = QString();
    const record_profile::Loaded loaded = co_await record_profile::fetch(ApiPath::getTeamById(id));
    if (!self)
        co_return;
    isLoading = false;
    // A load asked for while this one ran: the record now wanted is loaded instead.
    if (profileId.peek() && *profileId.peek() != id) {
        lifetime().start(fetchPartnerById(*profileId.peek()));
        co_return;
    }
    if (loaded.object) {
        const PartnerDetails record = PartnerDetails::fromJson(*loaded.object);
        partnerUser = std::optional<TeamUser>(record.user);
        partnerDetails = std::optional<PartnerDetails>(record);
    } else {
        errorMessage = loaded.error;
    }
}
