/*
 * Reads and changes leads through the `endpoint` helpers, or through `m_api` for PUT, PATCH and a
 * DELETE with a body. Calls that put a lead id in the path check it first and answer locally when
 * it is invalid. Several writes also log their body, with the values that are not ids left out.
 */
#include "service/lead_service.h"

#include "service/api_path.h"
#include "service/contact_service.h" // toJsonIds
#include "utils/log.h"

#include <QStringList>

namespace {

EndpointReply skippedLeadRequest()
{
    // Status 0 marks a reply made without a request.
    return EndpointReply { 0, {}, QStringLiteral("Invalid lead id") };
}

// A write the server may answer as an update or as a creation.
const QList<int> kLeadWritten { 200, 201 };

void logLeadPayload(const char* operation, const json::Object& body)
{
    qCDebug(lcApi).noquote() << QLatin1String(operation) + QStringLiteral(" payload => ")
            + LeadService::redactedPayload(body);
}

} // namespace

// Shows whole numbers and arrays made up of them, and just the key for the rest, which keeps
// message texts out of the log: {"lead_id": 7, "message": "hi"} gives {lead_id: 7, message}. The
// test is on the value's type, not on the key, so an integer under a new key is printed.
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
            // One element that is not an integer hides the whole array: [3, 5] is shown, [3, "x"]
            // leaves the bare key. An empty array keeps the flag true and prints as [].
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

QCoro::Task<EndpointReply> LeadService::getLeadStages() const
{
    co_return co_await endpoint::get(ApiPath::getLeadStage(), {});
}

QCoro::Task<EndpointReply> LeadService::getCallRemarks() const
{
    co_return co_await endpoint::get(ApiPath::getLeadCallRemark(), {});
}

QCoro::Task<EndpointReply> LeadService::getLeadById(qint64 id) const
{
    if (!isValidServerId(id))
        co_return skippedLeadRequest();
    co_return co_await endpoint::get(ApiPath::getLeadById(id), {});
}

QCoro::Task<EndpointReply> LeadService::getLeadLogs(qint64 id) const
{
    if (!isValidServerId(id))
        co_return skippedLeadRequest();
    co_return co_await endpoint::get(ApiPath::getLeadLogs(id), {});
}

QCoro::Task<EndpointReply> LeadService::addCustomLog(qint64 leadId, QString message) const
{
    json::Object body;
    body["lead_id"] = leadId;
    body["message"] = json::toJsonString(message);
    logLeadPayload("AddCustomLeadLog", body);
    co_return co_await endpoint::create(ApiPath::addCustomLeadLog(), std::move(body), {});
}

QCoro::Task<EndpointReply> LeadService::createLead(json::Object body) const
{
    co_return co_await endpoint::create(ApiPath::createLead(), std::move(body), {});
}

QCoro::Task<EndpointReply> LeadService::updateLead(qint64 id, json::Object body) const
{
    if (!isValidServerId(id))
        co_return skippedLeadRequest();
    // The address is the one `getLeadById` reads; the verb makes it an update.
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::getLeadById(id));
    co_return endpoint::judge(r, kLeadWritten, {});
}

QCoro::Task<EndpointReply> LeadService::deleteLead(qint64 id) const
{
    if (!isValidServerId(id))
        co_return skippedLeadRequest();
    co_return co_await endpoint::remove(ApiPath::getLeadById(id), QStringLiteral("Failed to delete lead"));
}

QCoro::Task<EndpointReply> LeadService::bulkAssignPartners(QList<qint64> leadIds, QList<qint64> partnerIds) const
{
    json::Object body;
    body["lead_ids"] = toJsonIds(leadIds);
    body["partners_id"] = toJsonIds(partnerIds);
    logLeadPayload("BulkAssignPartners", body);
    const ApiResponse r = co_await m_api.putRequest(body, ApiPath::bulkAssignLeadsPartners());
    co_return endpoint::judge(r, kLeadWritten, {});
}

QCoro::Task<EndpointReply> LeadService::assignCompany(qint64 companyId, qint64 leadId) const
{
    // The linked id comes first and the lead's second; both are qint64, so a swap would still
    // compile. The literals last as long as the program, so the task may hold pointers to them.
    return patchLink("AssignCompany", "associated_company", companyId, leadId);
}

QCoro::Task<EndpointReply> LeadService::assignContact(qint64 contactId, qint64 leadId) const
{
    return patchLink("AssignContact", "contact_id", contactId, leadId);
}

QCoro::Task<EndpointReply> LeadService::patchLink(
    const char* operation, const char* key, qint64 linkedId, qint64 leadId) const
{
    // Only the lead's id is checked, as it goes into the path; `linkedId` goes into the body as
    // given.
    if (!isValidServerId(leadId))
        co_return skippedLeadRequest();
    json::Object body;
    body[key] = linkedId;
    logLeadPayload(operation, body);
    // The creation path plus id and slash is the lead's address: lead 12 adds "12/".
    const ApiResponse r = co_await m_api.patchRequest(body, ApiPath::createLead() + QString::number(leadId) + u'/');
    co_return endpoint::judge(r, kLeadWritten, {});
}

QCoro::Task<EndpointReply> LeadService::updateBusinessStage(qint64 leadId, json::Object body) const
{
    if (!isValidServerId(leadId))
        co_return skippedLeadRequest();
    // Logged before the move below, after which `body` can no longer be relied on for its fields.
    logLeadPayload("updateBusinessStage", body);
    co_return co_await endpoint::create(ApiPath::updateStage(leadId), std::move(body), {});
}

QCoro::Task<EndpointReply> LeadService::unassignPartner(qint64 leadId, qint64 partnerId) const
{
    json::Object body;
    body["lead_id"] = leadId;
    body["partner_id"] = partnerId;
    // The path takes no ids, so the pair to separate goes in the body of the DELETE.
    const ApiResponse r = co_await m_api.deleteRequest(ApiPath::unassignPartnersFromLead(), body);
    co_return endpoint::judge(r, { 200, 204 }, {});
}
