#include "service/deal_service.h"

#include "service/api_path.h"
#include "utils/json.h"

namespace {

EndpointReply skippedDealRequest()
{
    return EndpointReply { 0, {}, QStringLiteral("Invalid deal id") };
}

// A write the server may answer as an update or as a creation.
const QList<int> kDealWritten { 200, 201 };

} // namespace

QCoro::Task<EndpointReply> DealService::getPipelines() const
{
    co_return co_await endpoint::get(ApiPath::getDealPipeline(), {});
}

QCoro::Task<EndpointReply> DealService::getDealTypes() const
{
    co_return co_await endpoint::get(ApiPath::getDealType(), {});
}

QCoro::Task<EndpointReply> DealService::getReferralSources() const
{
    co_return co_await endpoint::get(ApiPath::getDealReferralSource(), {});
}

QCoro::Task<EndpointReply> DealService::getDealStages() const
{
    co_return co_await endpoint::get(ApiPath::getDealStage(), {});
}

QCoro::Task<EndpointReply> DealService::getPriorities() const
{
    co_return co_await endpoint::get(ApiPath::getDealPriority(), {});
}

QCoro::Task<EndpointReply> DealService::getDealById(qint64 id) const
{
    if (!isValidServerId(id))
        co_return skippedDealRequest();
    co_return co_await endpoint::get(ApiPath::updateDeal(id), QStringLiteral("Deal not found"));
}

QCoro::Task<EndpointReply> DealService::getDealLogs(qint64 id) const
{
    if (!isValidServerId(id))
        co_return skippedDealRequest();
    co_return co_await endpoint::get(ApiPath::getDealLogs(id), {});
}

QCoro::Task<EndpointReply> DealService::createDeal(boost::json::object body) const
{
    co_return co_await endpoint::create(ApiPath::getDeals(), std::move(body), {});
}

QCoro::Task<EndpointReply> DealService::updateDeal(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return skippedDealRequest();
    co_return co_await endpoint::replace(ApiPath::updateDeal(id), std::move(body), {});
}

QCoro::Task<EndpointReply> DealService::deleteDeal(qint64 id) const
{
    if (!isValidServerId(id))
        co_return skippedDealRequest();
    co_return co_await endpoint::remove(ApiPath::updateDeal(id), QStringLiteral("Failed to delete deals"));
}

QCoro::Task<EndpointReply> DealService::addCustomLog(qint64 dealId, QString message) const
{
    boost::json::object body;
    body["deal_id"] = dealId;
    body["message"] = json::toJsonString(message);
    co_return co_await endpoint::create(
        ApiPath::addCustomDealLog(), std::move(body), QStringLiteral("Failed to add custom log"));
}

boost::json::object DealService::bulkAssignBody(const QList<qint64>& dealIds, const QList<qint64>& partnerIds)
{
    boost::json::array deals;
    for (qint64 id : dealIds)
        deals.push_back(boost::json::object { { "id", id } });
    boost::json::array partners;
    for (qint64 id : partnerIds)
        partners.push_back(id);
    boost::json::object body;
    body["deal_ids"] = std::move(deals);
    body["partners_id"] = std::move(partners);
    return body;
}

QCoro::Task<EndpointReply> DealService::bulkAssignPartners(QList<qint64> dealIds, QList<qint64> partnerIds) const
{
    const ApiResponse r
        = co_await m_api.putRequest(bulkAssignBody(dealIds, partnerIds), ApiPath::bulkAssignDealsPartners());
    co_return endpoint::judge(r, kDealWritten, QStringLiteral("Failed to assign partners"));
}

QCoro::Task<EndpointReply> DealService::assignContact(qint64 contactId, qint64 dealId) const
{
    return patchLink("contact_id", contactId, dealId);
}

QCoro::Task<EndpointReply> DealService::assignCompany(qint64 companyId, qint64 dealId) const
{
    return patchLink("company_id", companyId, dealId);
}

QCoro::Task<EndpointReply> DealService::patchLink(const char* key, qint64 linkedId, qint64 dealId) const
{
    if (!isValidServerId(dealId))
        co_return skippedDealRequest();
    boost::json::object body;
    body[key] = linkedId;
    const ApiResponse r = co_await m_api.patchRequest(std::move(body), ApiPath::updateDeal(dealId));
    co_return endpoint::judge(r, kDealWritten, {});
}
