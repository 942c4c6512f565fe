#pragma once

// The /companies/ resources of the main API. Each call answers with its
// verdict; the caller decodes the body. Create one wherever needed.

#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>

class CompanyService {
public:
    // POST /companies/ with the given keys; `fallback` is the text of a
    // refusal without a reason.
    QCoro::Task<EndpointReply> createCompany(json::Object body, QString fallback = {}) const;
    // PUT /companies/<id>/: a partial update, keys left out keep their
    // values. Taken as saved when answered 200 or 201.
    QCoro::Task<EndpointReply> updateCompany(qint64 id, json::Object body, QString fallback = {}) const;
    // DELETE /companies/<id>/ without a body; "Failed to delete company"
    // when refused without a reason.
    QCoro::Task<EndpointReply> deleteCompany(qint64 id) const;
    QCoro::Task<EndpointReply> getCompanyLogs(qint64 companyId) const;
    // {"company_id": <id>, "message": <text>}.
    QCoro::Task<EndpointReply> addCustomLog(qint64 companyId, QString message) const;
    // The names of the lead records' distinct industries, read off the
    // window's thread; "Failed to load industries" for any status but 200
    // or a body that is not JSON.
    QCoro::Task<Result<QStringList>> fetchIndustryNames() const;

private:
    ApiService m_api;
};
