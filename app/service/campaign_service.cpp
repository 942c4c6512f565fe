#include "service/campaign_service.h"

#include "service/api_path.h"
#include "service/record_calls.h"

CampaignService::CampaignService()
    : RecordService(
        { &ApiPath::getCampaignById, &ApiPath::createCampaign, &CampaignService::listUrl, "Invalid campaign id" })
{
}

QString CampaignService::listUrl(const query::Pairs& query)
{
    return listAddress(ApiPath::getCampaigns(), query);
}

QCoro::Task<ApiResponse> CampaignService::patch(qint64 id, boost::json::object body) const
{
    return record_calls::patch(&ApiPath::getCampaignById, id, std::move(body), invalidId());
}

QCoro::Task<ApiResponse> CampaignService::recipients(qint64 id, query::Pairs query) const
{
    if (!isValidServerId(id))
        co_return invalidId();
    query::ListUrl url(ApiPath::getCampaignRecipients(id));
    for (const auto& [key, value] : query)
        url.param(key, value);
    co_return co_await m_api.getRequest(url.toString(), true);
}

QCoro::Task<ApiResponse> CampaignService::recipientsSummary(qint64 id) const
{
    if (!isValidServerId(id))
        co_return invalidId();
    co_return co_await m_api.getRequest(ApiPath::getCampaignRecipientsSummary(id), true);
}
