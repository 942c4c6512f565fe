#include "service/teams_service.h"

#include "service/api_path.h"
#include "service/contact_service.h" // toJsonIds
#include "utils/query_encoder.h"

TeamsService::TeamsService()
    : RecordService({ &ApiPath::getTeamById, &ApiPath::createTeam, &TeamsService::listUrl, "Invalid team member id" })
{
}

QString TeamsService::listUrl(const Query& query)
{
    query::ListUrl url(ApiPath::getTeams());
    for (const auto& [key, value] : query)
        url.formParam(key, value);
    return url.toString();
}

QCoro::Task<ApiResponse> TeamsService::moveToPartners(QList<qint64> ids) const
{
    boost::json::object body;
    body["partner_ids"] = toJsonIds(ids);
    co_return co_await m_api.postRequest(std::move(body), ApiPath::moveTeamsToPartners(), true);
}

QCoro::Task<ApiResponse> TeamsService::bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> memberIds) const
{
    boost::json::object body;
    body["partner_ids"] = toJsonIds(memberIds);
    body["business_ids"] = toJsonIds(businessIds);
    co_return co_await m_api.putRequest(std::move(body), ApiPath::bulkAssignTeamsBusiness());
}
