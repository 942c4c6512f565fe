#pragma once

// The lead endpoints of the main API (/records/, /leads/lead_stage/,
// /leads/call_remark/). Every call carries the bearer token and answers with
// its verdict; the caller decodes the body. An id that is not a positive
// integer sends nothing: the reply is then unanswered, "Invalid lead id".
// Where two ids are passed, the company or contact id comes before the
// lead id.

#include "service/api_service.h"
#include "service/endpoint.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>

class LeadService {
public:
    QCoro::Task<EndpointReply> getLeadStages() const;
    QCoro::Task<EndpointReply> getCallRemarks() const;
    QCoro::Task<EndpointReply> getLeadById(qint64 id) const;
    QCoro::Task<EndpointReply> getLeadLogs(qint64 id) const;
    QCoro::Task<EndpointReply> addCustomLog(qint64 leadId, QString message) const;
    QCoro::Task<EndpointReply> createLead(json::Object body) const;
    QCoro::Task<EndpointReply> updateLead(qint64 id, json::Object body) const;
    // "Failed to delete lead" when refused without a reason.
    QCoro::Task<EndpointReply> deleteLead(qint64 id) const;
    QCoro::Task<EndpointReply> bulkAssignPartners(QList<qint64> leadIds, QList<qint64> partnerIds) const;
    QCoro::Task<EndpointReply> assignCompany(qint64 companyId, qint64 leadId) const;
    QCoro::Task<EndpointReply> assignContact(qint64 contactId, qint64 leadId) const;
    QCoro::Task<EndpointReply> updateBusinessStage(qint64 leadId, json::Object body) const;
    QCoro::Task<EndpointReply> unassignPartner(qint64 leadId, qint64 partnerId) const;

    // What a "<operation> payload => " line shows of a body: its integer
    // members (ids) and the names of the others, never their values.
    static QString redactedPayload(const json::Object& body);

private:
    // The lead's one link under `key` set to `linkedId`, logged as `operation`.
    QCoro::Task<EndpointReply> patchLink(const char* operation, const char* key, qint64 linkedId, qint64 leadId) const;

    ApiService m_api;
};
