#pragma once

// The lead endpoints of the main API (/records/, /leads/lead_stage/,
// /leads/call_remark/). Every call carries the bearer token and returns the
// server's answer undecoded; the caller judges it. An id that is not a
// positive integer sends nothing: the answer then has status 0 and a
// transport error. Where two ids are passed, the company or contact id
// comes before the lead id.

#include "service/api_service.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>

class LeadService {
public:
    QCoro::Task<ApiResponse> getLeadStages() const;
    QCoro::Task<ApiResponse> getCallRemarks() const;
    QCoro::Task<ApiResponse> getLeadById(qint64 id) const;
    QCoro::Task<ApiResponse> getLeadLogs(qint64 id) const;
    QCoro::Task<ApiResponse> addCustomLog(qint64 leadId, QString message) const;
    QCoro::Task<ApiResponse> createLead(json::Object body) const;
    QCoro::Task<ApiResponse> updateLead(qint64 id, json::Object body) const;
    QCoro::Task<ApiResponse> deleteLead(qint64 id) const;
    QCoro::Task<ApiResponse> bulkAssignPartners(QList<qint64> leadIds, QList<qint64> partnerIds) const;
    QCoro::Task<ApiResponse> assignCompany(qint64 companyId, qint64 leadId) const;
    QCoro::Task<ApiResponse> assignContact(qint64 contactId, qint64 leadId) const;
    QCoro::Task<ApiResponse> updateBusinessStage(qint64 leadId, json::Object body) const;
    QCoro::Task<ApiResponse> unassignPartner(qint64 leadId, qint64 partnerId) const;

    // What a "<operation> payload => " line shows of a body: its integer
    // members (ids) and the names of the others, never their values.
    static QString redactedPayload(const json::Object& body);

private:
    // The lead's one link under `key` set to `linkedId`, logged as `operation`.
    QCoro::Task<ApiResponse> patchLink(const char* operation, const char* key, qint64 linkedId, qint64 leadId) const;

    ApiService m_api;
};
