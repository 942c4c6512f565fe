#pragma once

// The /companies/ and company-related resources of the main API.

#include "service/api_service.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>

class CompanyService {
public:
    // The decoded answer of the distinct-industry query; "Failed to load
    // industries" for any status but 200 or a body that is not JSON.
    QCoro::Task<Result<json::Value>> fetchIndustry() const;

private:
    ApiService m_api;
};
