#include "service/campaign_service.h"

#include "service/api_path.h"
#include "service/not_sent_answer.h"

namespace {

// An id that cannot name a record is never put into a path.
ApiResponse campaignServiceSkipped()
{
    return notSentAnswer(QStringLiteral("Invalid campaign id"));
}

} // namespace

QString CampaignService::listUrl(const query::Pairs& query)
{
    query::ListUrl url(ApiPath::getCampaigns());
    for (const auto& [key, value] : query)
        url.param(key, value);
    return url.toString();
}

QCoro::Task<ApiResponse> CampaignService::list(query::Pairs query) const
{
    co_return co_await m_api.getRequest(listUrl(query), true);
}

QCoro::Task<ApiResponse> CampaignService::details(qint64 id) const
{
    if (!isValidServerId(id))
        co_return campaignServiceSkipped();
    co_return co_await m_api.getRequest(ApiPath::getCampaignById(id), true);
}

QCoro::Task<ApiResponse> CampaignService::create(boost::json::object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::createCampaign(), true);
}

QCoro::Task<ApiResponse> CampaignService::update(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return campaignServiceSkipped();
    co_return co_await m_api.putRequest(std::move(body), ApiPath::getCampaignById(id));
}

QCoro::Task<ApiResponse> CampaignService::patch(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return campaignServiceSkipped();
    co_return co_await m_api.patchRequest(std::move(body), ApiPath::getCampaignById(id));
}

QCoro::Task<ApiResponse> CampaignService::remove(qint64 id) const
{
    if (!isValidServerId(id))
        co_return campaignServiceSkipped();
    co_return co_await m_api.deleteRequest(ApiPath::getCampaignById(id));
}

QCoro::Task<ApiResponse> CampaignService::recipients(qint64 id, query::Pairs query) const
{
    if (!isValidServerId(id))
        co_return campaignServiceSkipped();
    query::ListUrl url(ApiPath::getCampaignRecipients(id));
    for (const auto& [key, value] : query)
        url.param(key, value);
    co_return co_await m_api.getRequest(url.toString(), true);
}

QCoro::Task<ApiResponse> CampaignService::recipientsSummary(qint64 id) const
{
    if (!isValidServerId(id))
        co_return campaignServiceSkipped();
    co_return co_await m_api.getRequest(ApiPath::getCampaignRecipientsSummary(id), true);
}
