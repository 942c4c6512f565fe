#include "service/deal_service.h"

#include "service/api_path.h"
#include "service/record_calls.h"
#include "utils/json.h"

namespace {

ApiResponse skippedDealRequest()
{
    ApiResponse skipped;
    skipped.transportError = QStringLiteral("Invalid deal id");
    return skipped;
}

} // namespace

QCoro::Task<ApiResponse> DealService::getPipelines() const
{
    co_return co_await m_api.getRequest(ApiPath::getDealPipeline(), true);
}

QCoro::Task<ApiResponse> DealService::getDealTypes() const
{
    co_return co_await m_api.getRequest(ApiPath::getDealType(), true);
}

QCoro::Task<ApiResponse> DealService::getReferralSources() const
{
    co_return co_await m_api.getRequest(ApiPath::getDealReferralSource(), true);
}

QCoro::Task<ApiResponse> DealService::getDealStages() const
{
    co_return co_await m_api.getRequest(ApiPath::getDealStage(), true);
}

QCoro::Task<ApiResponse> DealService::getPriorities() const
{
    co_return co_await m_api.getRequest(ApiPath::getDealPriority(), true);
}

QCoro::Task<ApiResponse> DealService::getDealById(qint64 id) const
{
    return record_calls::get(&ApiPath::updateDeal, id, skippedDealRequest());
}

QCoro::Task<ApiResponse> DealService::getDealLogs(qint64 id) const
{
    return record_calls::get(&ApiPath::getDealLogs, id, skippedDealRequest());
}

QCoro::Task<ApiResponse> DealService::createDeal(boost::json::object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::getDeals(), true);
}

QCoro::Task<ApiResponse> DealService::updateDeal(qint64 id, boost::json::object body) const
{
    return record_calls::put(&ApiPath::updateDeal, id, std::move(body), skippedDealRequest());
}

QCoro::Task<ApiResponse> DealService::deleteDeal(qint64 id) const
{
    return record_calls::remove(&ApiPath::updateDeal, id, skippedDealRequest());
}

QCoro::Task<ApiResponse> DealService::addCustomLog(qint64 dealId, QString message) const
{
    boost::json::object body;
    body["deal_id"] = dealId;
    body["message"] = json::toJsonString(message);
    co_return co_await m_api.postRequest(std::move(body), ApiPath::addCustomDealLog(), true);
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

QCoro::Task<ApiResponse> DealService::bulkAssignPartners(QList<qint64> dealIds, QList<qint64> partnerIds) const
{
    co_return co_await m_api.putRequest(bulkAssignBody(dealIds, partnerIds), ApiPath::bulkAssignDealsPartners());
}

QCoro::Task<ApiResponse> DealService::assignContact(qint64 contactId, qint64 dealId) const
{
    return patchLink("contact_id", contactId, dealId);
}

QCoro::Task<ApiResponse> DealService::assignCompany(qint64 companyId, qint64 dealId) const
{
    return patchLink("company_id", companyId, dealId);
}

QCoro::Task<ApiResponse> DealService::patchLink(const char* key, qint64 linkedId, qint64 dealId) const
{
    boost::json::object body;
    body[key] = linkedId;
    return record_calls::patch(&ApiPath::updateDeal, dealId, std::move(body), skippedDealRequest());
}
