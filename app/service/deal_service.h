#pragma once

// The deal endpoints' wrapper. Kept for the whole run by the initial binding.

#include "service/api_service.h"

class DealService {
public:
    // PATCH /deals/<deal>/ with {"contact_id": contact}; an id that is not a
    // positive integer sends nothing and answers with status 0.
    QCoro::Task<ApiResponse> assignContact(qint64 contactId, qint64 dealId) const;
    // GET /deals/: one page of 20, newest first, with an optional search.
    QCoro::Task<ApiResponse> fetchDeals(int page, QString search) const;

private:
    ApiService m_api;
};
