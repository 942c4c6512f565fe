#pragma once

// The deal endpoints' wrapper: builds each address, sends the request
// through ApiService and answers with its verdict; the callers decode the
// body. Kept for the whole run by the initial binding; MyDealsController
// holds its own. An id that is not a positive integer sends nothing: the
// reply is unanswered, "Invalid deal id".

#include "service/api_service.h"
#include "service/endpoint.h"

#include <QList>

class DealService {
public:
    QCoro::Task<EndpointReply> getPipelines() const;
    QCoro::Task<EndpointReply> getDealTypes() const;
    QCoro::Task<EndpointReply> getReferralSources() const;
    QCoro::Task<EndpointReply> getDealStages() const;
    QCoro::Task<EndpointReply> getPriorities() const;
    // "Deal not found" when refused without a reason.
    QCoro::Task<EndpointReply> getDealById(qint64 id) const;
    QCoro::Task<EndpointReply> getDealLogs(qint64 id) const;
    QCoro::Task<EndpointReply> createDeal(boost::json::object body) const;
    QCoro::Task<EndpointReply> updateDeal(qint64 id, boost::json::object body) const;
    // "Failed to delete deals" when refused without a reason.
    QCoro::Task<EndpointReply> deleteDeal(qint64 id) const;
    // "Failed to add custom log" when refused without a reason.
    QCoro::Task<EndpointReply> addCustomLog(qint64 dealId, QString message) const;
    // {"deal_ids": [{"id": d}, ...], "partners_id": [p, ...]} in the given
    // orders; "Failed to assign partners" when refused without a reason.
    QCoro::Task<EndpointReply> bulkAssignPartners(QList<qint64> dealIds, QList<qint64> partnerIds) const;
    // PATCH /deals/<deal>/ with {"contact_id": contact}.
    QCoro::Task<EndpointReply> assignContact(qint64 contactId, qint64 dealId) const;
    // PATCH /deals/<deal>/ with {"company_id": company}.
    QCoro::Task<EndpointReply> assignCompany(qint64 companyId, qint64 dealId) const;

    static boost::json::object bulkAssignBody(const QList<qint64>& dealIds, const QList<qint64>& partnerIds);

private:
    // The deal's one link under `key` set to `linkedId`.
    QCoro::Task<EndpointReply> patchLink(const char* key, qint64 linkedId, qint64 dealId) const;

    ApiService m_api;
};
