#pragma once

// The deal endpoints' wrapper: builds each address and sends the request
// through ApiService; the callers read the status and the body. Kept for the
// whole run by the initial binding; MyDealsController holds its own.
// An id that is not a positive integer sends nothing and answers with
// status 0 and a transport error.

#include "service/api_service.h"

#include <QList>

class DealService {
public:
    QCoro::Task<ApiResponse> getPipelines() const;
    QCoro::Task<ApiResponse> getDealTypes() const;
    QCoro::Task<ApiResponse> getReferralSources() const;
    QCoro::Task<ApiResponse> getDealStages() const;
    QCoro::Task<ApiResponse> getPriorities() const;
    QCoro::Task<ApiResponse> getDealById(qint64 id) const;
    QCoro::Task<ApiResponse> getDealLogs(qint64 id) const;
    QCoro::Task<ApiResponse> createDeal(boost::json::object body) const;
    QCoro::Task<ApiResponse> updateDeal(qint64 id, boost::json::object body) const;
    QCoro::Task<ApiResponse> deleteDeal(qint64 id) const;
    QCoro::Task<ApiResponse> addCustomLog(qint64 dealId, QString message) const;
    // {"deal_ids": [{"id": d}, ...], "partners_id": [p, ...]} in the given orders.
    QCoro::Task<ApiResponse> bulkAssignPartners(QList<qint64> dealIds, QList<qint64> partnerIds) const;
    // PATCH /deals/<deal>/ with {"contact_id": contact}.
    QCoro::Task<ApiResponse> assignContact(qint64 contactId, qint64 dealId) const;
    // PATCH /deals/<deal>/ with {"company_id": company}.
    QCoro::Task<ApiResponse> assignCompany(qint64 companyId, qint64 dealId) const;

    static boost::json::object bulkAssignBody(const QList<qint64>& dealIds, const QList<qint64>& partnerIds);

private:
    // The deal's one link under `key` set to `linkedId`.
    QCoro::Task<ApiResponse> patchLink(const char* key, qint64 linkedId, qint64 dealId) const;

    ApiService m_api;
};
