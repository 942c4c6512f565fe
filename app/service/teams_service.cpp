/*
 * Hands RecordService the addresses and the error text it needs for single members and lists, and
 * adds three calls of its own that each build a JSON body, send it and return an EndpointReply.
 */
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
    // Pairs are added one by one, so the order of `query` is kept and a repeated key is passed on
    // twice.
    query::ListUrl url(ApiPath::getTeams());
    for (const auto& [key, value] : query)
        url.formParam(key, value);
    return url.toString();
}

QCoro::Task<EndpointReply> TeamsService::moveToPartners(QList<qint64> ids) const
{
    boost::json::object body;
    body["partner_ids"] = toJsonIds(ids);
    co_return co_await endpoint::create(ApiPath::moveTeamsToPartners(), std::move(body), {});
}

// The assignment may answer 201 for the links it made.
QCoro::Task<EndpointReply> TeamsService::bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> memberIds) const
{
    boost::json::object body;
    // Both lists have the same type, so swapped arguments still compile: members go under
    // `partner_ids`, businesses under `business_ids`.
    body["partner_ids"] = toJsonIds(memberIds);
    body["business_ids"] = toJsonIds(businessIds);
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::bulkAssignTeamsBusiness());
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> TeamsService::unassignLead(qint64 leadId, qint64 memberId) const
{
    boost::json::object body;
    body["lead_id"] = leadId;
    body["partner_id"] = memberId;
    const ApiResponse r = co_await m_api.deleteRequest(ApiPath::unassignPartnersFromLead(), std::move(body));
    co_return endpoint::judge(r, { 200, 204 }, {});
}
