/*
 * Adds the campaign addresses to RecordService, along with three calls of its own. The constructor
 * hands the base its address builders and the text for a bad id; patch, recipients and
 * recipientsSummary take their refusal of such an id from invalidId(). Answers are judged here or
 * by the endpoint helpers.
 */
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

// A saved campaign may come back as 200 or 201.
QCoro::Task<EndpointReply> CampaignService::patch(qint64 id, boost::json::object body) const
{
    const ApiResponse r = co_await record_calls::patch(&ApiPath::getCampaignById, id, std::move(body), invalidId());
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> CampaignService::recipients(qint64 id, query::Pairs query) const
{
    // A refused id ends here without a request: the ready answer is judged with no accepted status
    // listed.
    if (!isValidServerId(id))
        co_return endpoint::judge(invalidId(), {}, {});
    query::ListUrl url(ApiPath::getCampaignRecipients(id));
    for (const auto& [key, value] : query)
        url.param(key, value);
    co_return co_await endpoint::list(url.toString(), {});
}

QCoro::Task<EndpointReply> CampaignService::recipientsSummary(qint64 id) const
{
    if (!isValidServerId(id))
        co_return endpoint::judge(invalidId(), {}, {});
    co_return co_await endpoint::get(ApiPath::getCampaignRecipientsSummary(id), {});
}
