/*
 * Builds the addresses and bodies of the partner requests and returns each answer as an
 * EndpointReply. Lists and creations go through the endpoint helpers, single records through
 * member_records and saved lists through member_lists; the two calls with an unusual method or
 * body send through ApiService and judge the status themselves. The class holds no state, so the
 * calls can be made in any order.
 */
#include "service/partners_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_service.h" // toJsonIds
#include "service/member_list_endpoints.h"
#include "utils/query_encoder.h"

namespace {

const QString kPartnerServerError = QStringLiteral("Server error");

EndpointReply partnerInvalidId()
{
    // The reply for an id that cannot be a partner's: status 0, an empty second field and the
    // text. The record calls hand it to member_records, and unassignLead returns it directly.
    return EndpointReply { 0, {}, QStringLiteral("Invalid partner id") };
}

} // namespace

QString PartnersService::listUrl(const Query& query)
{
    query::ListUrl url(ApiPath::getPartners());
    // The query is a list of pairs, not a map, so the caller's order is kept and a repeated key is
    // passed on each time.
    for (const auto& [key, value] : query)
        url.formParam(key, value);
    return url.toString();
}

QString PartnersService::partnerListsUrl(int page, int pageSize, const QString& search)
{
    query::ListUrl url(ApiPath::getContactLists());
    // This piece goes in as already encoded text, so its "=" and "&" stay separators. The search
    // text is the caller's and goes through search() instead.
    url.encoded(QStringLiteral("source_model=lead.Partners&ordering=-created_on")).page(page);
    if (pageSize > 0)
        url.pageSize(pageSize);
    return url.search(search).toString();
}

QString PartnersService::assignedLeadsUrl(qint64 partnerId)
{
    // Nothing is put between the two parts, so the address from getRecords() has to end where a
    // parameter can begin.
    return ApiPath::getRecords() + QStringLiteral("ordering=-createdAt&all=false&partner_id__in=")
        + QString::number(partnerId);
}

QCoro::Task<EndpointReply> PartnersService::list(Query query)
{
    co_return co_await endpoint::list(listUrl(query), kPartnerServerError);
}

QCoro::Task<EndpointReply> PartnersService::details(qint64 id)
{
    // Not a coroutine: the helper's task is returned as it is, and the address is built at the
    // moment of the call. The id is passed besides the address so that the helper has it on its
    // own.
    return member_records::details(ApiPath::getTeamById(id), id, partnerInvalidId(), kPartnerServerError);
}

QCoro::Task<EndpointReply> PartnersService::create(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::createTeam(), std::move(body), kPartnerServerError);
}

QCoro::Task<EndpointReply> PartnersService::update(qint64 id, json::Object body)
{
    return member_records::replace(
        ApiPath::getTeamById(id), id, std::move(body), partnerInvalidId(), kPartnerServerError);
}

QCoro::Task<EndpointReply> PartnersService::remove(qint64 id)
{
    return member_records::remove(ApiPath::getTeamById(id), id, partnerInvalidId(), kPartnerServerError);
}

QCoro::Task<EndpointReply> PartnersService::addToList(qint64 listId, QList<qint64> ids)
{
    // The model name must stay the same as the source_model that partnerListsUrl filters by, since
    // both name the kind of record these lists hold.
    return member_lists::add(ApiPath::addPartnersToList(listId), listId, std::move(ids), "lead.Partners",
        QStringLiteral("Failed to add to list"));
}

QCoro::Task<EndpointReply> PartnersService::moveToTeams(QList<qint64> ids)
{
    json::Object body;
    // The ids travel in the body and not in the address, so one request moves the whole selection.
    body["partner_ids"] = toJsonIds(ids);
    co_return co_await endpoint::create(
        ApiPath::movePartnersToTeams(), std::move(body), QStringLiteral("Failed to move to teams"));
}

QCoro::Task<EndpointReply> PartnersService::bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> partnerIds)
{
    json::Object body;
    body["partner_ids"] = toJsonIds(partnerIds);
    body["business_ids"] = toJsonIds(businessIds);
    // The temporary ApiService lives until the end of this full expression, and so across the
    // co_await. The response is kept by value for the judging below.
    const ApiResponse r = co_await ApiService().putRequest(std::move(body), ApiPath::bulkAssignTeamsBusiness());
    co_return endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to assign business"));
}

QCoro::Task<EndpointReply> PartnersService::unassignLead(qint64 leadId, qint64 partnerId)
{
    // Both ids are checked before a body is built; one bad id is enough to end the call without a
    // request.
    if (!isValidServerId(leadId) || !isValidServerId(partnerId))
        co_return partnerInvalidId();
    boost::json::object body;
    body["lead_id"] = leadId;
    body["partner_id"] = partnerId;
    // A DELETE with a body, because the pair of ids names the link to remove and neither record is
    // deleted itself.
    const ApiResponse r = co_await ApiService().deleteRequest(ApiPath::unassignPartnersFromLead(), body);
    co_return endpoint::judge(r, { 200, 204 }, QStringLiteral("Failed to unassign the lead"));
}

QCoro::Task<EndpointReply> PartnersService::partnerLists(int page, QString search)
{
    // Page size 0 leaves the parameter out of the address, so the server's own page size applies.
    co_return co_await endpoint::list(partnerListsUrl(page, 0, search), kPartnerServerError);
}

QCoro::Task<EndpointReply> PartnersService::removeList(qint64 listId)
{
    return member_lists::remove(ApiPath::getPartnerListById(listId), listId);
}

QCoro::Task<EndpointReply> PartnersService::listDetail(qint64 listId)
{
    // The address is the one removeList uses; only the helper decides what is done with it.
    return member_lists::detail(
        ApiPath::getPartnerListById(listId), listId, QStringLiteral("Failed to load partner list details"));
}
