#include "controller/teams_controller.h"

#include "controller/record_profile_load.h"
#include "service/api_path.h"

#include <QPointer>

void TeamsController::initTeamProfile(const QVariant& arguments)
{
    const std::optional<qint64> id = record_profile::routeId(arguments);
    if (!id) {
        profileId = std::nullopt;
        teamDetails = std::nullopt;
        teamUser = std::nullopt;
        errorMessage = QString();
        return;
    }
    if (profileId.peek() == id && teamDetails.peek())
        return;
    profileId = id;
    lifetime().start(fetchTeamById(*id));
}

QCoro::Task<> TeamsController::fetchTeamById(qint64 id)
{
    if (isLoading.peek())
        co_return;
    QPointer<TeamsController> self(this);
    isLoading = true;
    errorMessage = QString();
    const record_profile::Loaded loaded = co_await record_profile::fetch(ApiPath::getTeamById(id));
    if (!self)
        co_return;
    isLoading = false;
    // A load asked for while this one ran: the record now wanted is loaded instead.
    if (profileId.peek() && *profileId.peek() != id) {
        lifetime().start(fetchTeamById(*profileId.peek()));
        co_return;
    }
    if (loaded.object) {
        const TeamDetails record = TeamDetails::fromJson(*loaded.object);
        teamUser = std::optional<TeamUser>(record.user);
        teamDetails = std::optional<TeamDetails>(record);
    } else {
        errorMessage = loaded.error;
    }
}
