#pragma once

// The campaign endpoints (/campaigns/): answers come back raw, status checks
// and decoding are the caller's. Every call carries the bearer token and goes
// through the refresh-and-retry of ApiService. No state beyond its
// ApiService: create one wherever needed.

#include "service/api_service.h"
#include "service/record_service.h"
#include "utils/query_encoder.h"

class CampaignService : public RecordService {
public:
    CampaignService();

    QCoro::Task<ApiResponse> patch(qint64 id, boost::json::object body) const;
    QCoro::Task<ApiResponse> recipients(qint64 id, query::Pairs query) const;
    QCoro::Task<ApiResponse> recipientsSummary(qint64 id) const;

    static QString listUrl(const query::Pairs& query);
};
