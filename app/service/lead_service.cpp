#include "service/lead_service.h"

#include "service/api_path.h"
#include "service/record_calls.h"
#include "service/contact_service.h" // toJsonIds
#include "utils/log.h"

#include <QStringList>

namespace {

ApiResponse skippedLeadRequest()
{
    ApiResponse r;
    r.transportError = QStringLiteral("Invalid lead id");
    return r;
}

void logLeadPayload(const char* operation, const json::Object& body)
{
    qCDebug(lcApi).noquote() << QLatin1String(operation) + QStringLiteral(" payload => ")
            + LeadService::redactedPayload(body);
}

} // namespace

QString LeadService::redactedPayload(const json::Object& body)
{
    QStringList parts;
    for (const auto& item : body) {
        const QString key = json::toQString(item.key());
        const json::Value& v = item.value();
        if (v.is_int64() || v.is_uint64()) {
            parts << key + QStringLiteral(": ") + json::displayText(v);
        } else if (v.is_array()) {
            QStringList ids;
            bool allIds = true;
            for (const json::Value& e : v.get_array()) {
                allIds = allIds && (e.is_int64() || e.is_uint64());
                ids << json::displayText(e);
            }
            parts << (allIds ? key + QStringLiteral(": [") + ids.join(QStringLiteral(", ")) + u']' : key);
        } else {
            parts << key;
        }
    }
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

QCoro::Task<ApiResponse> LeadService::getLeadStages() const
{
    co_return co_await m_api.getRequest(ApiPath::getLeadStage(), true);
}

QCoro::Task<ApiResponse> LeadService::getCallRemarks() const
{
    co_return co_await m_api.getRequest(ApiPath::getLeadCallRemark(), true);
}

QCoro::Task<ApiResponse> LeadService::getLeadById(qint64 id) const
{
    return record_calls::get(&ApiPath::getLeadById, id, skippedLeadRequest());
}

QCoro::Task<ApiResponse> LeadService::getLeadLogs(qint64 id) const
{
    return record_calls::get(&ApiPath::getLeadLogs, id, skippedLeadRequest());
}

QCoro::Task<ApiResponse> LeadService::addCustomLog(qint64 leadId, QString message) const
{
    json::Object body;
    body["lead_id"] = leadId;
    body["message"] = json::toJsonString(message);
    logLeadPayload("AddCustomLeadLog", body);
    co_return co_await m_api.postRequest(body, ApiPath::addCustomLeadLog(), true);
}

QCoro::Task<ApiResponse> LeadService::createLead(json::Object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::createLead(), true);
}

QCoro::Task<ApiResponse> LeadService::updateLead(qint64 id, json::Object body) const
{
    return record_calls::put(&ApiPath::getLeadById, id, std::move(body), skippedLeadRequest());
}

QCoro::Task<ApiResponse> LeadService::deleteLead(qint64 id) const
{
    return record_calls::remove(&ApiPath::getLeadById, id, skippedLeadRequest());
}

QCoro::Task<ApiResponse> LeadService::bulkAssignPartners(QList<qint64> leadIds, QList<qint64> partnerIds) const
{
    json::Object body;
    body["lead_ids"] = toJsonIds(leadIds);
    body["partners_id"] = toJsonIds(partnerIds);
    logLeadPayload("BulkAssignPartners", body);
    co_return co_await m_api.putRequest(body, ApiPath::bulkAssignLeadsPartners());
}

QCoro::Task<ApiResponse> LeadService::assignCompany(qint64 companyId, qint64 leadId) const
{
    return patchLink("AssignCompany", "associated_company", companyId, leadId);
}

QCoro::Task<ApiResponse> LeadService::assignContact(qint64 contactId, qint64 leadId) const
{
    return patchLink("AssignContact", "contact_id", contactId, leadId);
}

QCoro::Task<ApiResponse> LeadService::patchLink(
    const char* operation, const char* key, qint64 linkedId, qint64 leadId) const
{
    if (!isValidServerId(leadId))
        co_return skippedLeadRequest();
    json::Object body;
    body[key] = linkedId;
    logLeadPayload(operation, body);
    co_return co_await m_api.patchRequest(body, ApiPath::createLead() + QString::number(leadId) + u'/');
}

QCoro::Task<ApiResponse> LeadService::updateBusinessStage(qint64 leadId, json::Object body) const
{
    if (!isValidServerId(leadId))
        co_return skippedLeadRequest();
    logLeadPayload("updateBusinessStage", body);
    co_return co_await m_api.postRequest(body, ApiPath::updateStage(leadId), true);
}

QCoro::Task<ApiResponse> LeadService::unassignPartner(qint64 leadId, qint64 partnerId) const
{
    json::Object body;
    body["lead_id"] = leadId;
    body["partner_id"] = partnerId;
    co_return co_await m_api.deleteRequest(ApiPath::unassignPartnersFromLead(), body);
}
