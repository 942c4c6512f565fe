#pragma once

// The campaign endpoints (/campaigns/): the record calls it shares, and its
// own calls (a partial save, the recipients and their summary), which answer
// with their verdict; decoding is the caller's. Every call carries the bearer
// token and goes through the refresh-and-retry of ApiService. No state
// beyond its ApiService: create one wherever needed.

#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/record_service.h"
#include "utils/query_encoder.h"

class CampaignService : public RecordService {
public:
    CampaignService();

    QCoro::Task<EndpointReply> patch(qint64 id, boost::json::object body) const;
    QCoro::Task<EndpointReply> recipients(qint64 id, query::Pairs query) const;
    QCoro::Task<EndpointReply> recipientsSummary(qint64 id) const;

    static QString listUrl(const query::Pairs& query);
};
