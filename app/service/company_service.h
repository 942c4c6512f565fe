#pragma once

// The /companies/ and company-related resources of the main API.

#include "service/api_service.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>

#include <optional>

class CompanyService {
public:
    // The decoded answer of the distinct-industry query; "Failed to load
    // industries" for any status but 200 or a body that is not JSON.
    QCoro::Task<Result<json::Value>> fetchIndustry() const;
    // POST /companies/ for a new company, PUT /companies/<id>/ for a stored one.
    QCoro::Task<ApiResponse> saveCompany(std::optional<qint64> id, json::Object fields) const;

private:
    ApiService m_api;
};
