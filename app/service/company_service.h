#pragma once

// The /companies/ resources of the main API. Except `fetchIndustry` the
// operations return the server's answer as it came; the caller reads the
// status and decodes the body. Create one wherever needed.

#include "service/api_service.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>

class CompanyService {
public:
    // POST /companies/ with the given keys.
    QCoro::Task<ApiResponse> createCompany(json::Object body) const;
    // PUT /companies/<id>/: a partial update, keys left out keep their values.
    QCoro::Task<ApiResponse> updateCompany(qint64 id, json::Object body) const;
    // DELETE /companies/<id>/ without a body; 200 or 204 means deleted.
    QCoro::Task<ApiResponse> deleteCompany(qint64 id) const;
    QCoro::Task<ApiResponse> getCompanyLogs(qint64 companyId) const;
    // {"company_id": <id>, "message": <text>}.
    QCoro::Task<ApiResponse> addCustomLog(qint64 companyId, QString message) const;
    // The decoded answer of the lead records' distinct industries; "Failed
    // to load industries" for any status but 200 or a body that is not JSON.
    QCoro::Task<Result<json::Value>> fetchIndustry() const;

private:
    ApiService m_api;
};
