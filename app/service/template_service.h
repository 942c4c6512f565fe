#pragma once

// The message template endpoints (/templates/). Answers come back raw:
// status checks and decoding are the caller's. Every call carries the
// bearer token and goes through the refresh-and-retry of ApiService.
// No state beyond its ApiService: create one wherever needed.

#include "service/api_service.h"
#include "utils/query_encoder.h"

class TemplateService {
public:
    // GET /templates/ with these query parameters, in their order
    // (page, page_size, ordering, search, template_type, as the caller needs).
    QCoro::Task<ApiResponse> list(query::Pairs query) const;
    QCoro::Task<ApiResponse> details(qint64 id) const;
    QCoro::Task<ApiResponse> create(boost::json::object body) const;
    QCoro::Task<ApiResponse> update(qint64 id, boost::json::object body) const;
    // 200 or 204 on success.
    QCoro::Task<ApiResponse> remove(qint64 id) const;

    // The list address for `query`.
    static QString listUrl(const query::Pairs& query);

private:
    ApiService m_api;
};
