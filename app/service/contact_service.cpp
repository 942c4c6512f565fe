/*
 * Turns contact operations into JSON bodies, sends them and returns the judged answer;
 * searchContacts goes further and parses the rows. The writes log their key names and then move
 * the body into the request, so the log line has to come first. Some calls go through m_api and
 * judge the status here, the others use the endpoint helpers. A service has to outlive the tasks
 * that use m_api, since a coroutine does not keep its object alive.
 */
#include "service/contact_service.h"

#include "service/endpoint.h"

#include "models/paged_response.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QStringList>

namespace {

// Bodies hold personal data: only the names of the keys sent are logged.
void logPayload(const QString& label, const json::Object& body)
{
    // Only top-level keys are listed: a body with contact_id and remark is logged as UpdateRemark
    // payload => {contact_id, remark}.
    QStringList keys;
    for (const auto& item : body)
        keys << json::toQString(item.key());
    qCDebug(lcApi).noquote() << label + QStringLiteral("{") + keys.join(QStringLiteral(", ")) + QStringLiteral("}");
}

// The reply for an id that isValidServerId refuses: status 0 and no body, since nothing was sent.
EndpointReply skipped()
{
    return EndpointReply { 0, {}, QStringLiteral("Invalid contact id") };
}

// A write the server may answer as an update or as a creation.
const QList<int> kContactWritten { 200, 201 };

} // namespace

// Order and duplicates are kept: 7, 7, 3 becomes [7,7,3], and an empty list becomes [] rather than
// null.
json::Array toJsonIds(const QList<qint64>& ids)
{
    json::Array out;
    out.reserve(std::size_t(ids.size()));
    for (qint64 id : ids)
        out.emplace_back(id);
    return out;
}

QCoro::Task<EndpointReply> ContactService::getContactById(qint64 id) const
{
    if (!isValidServerId(id))
        co_return skipped();
    // updateContact names the address of the record itself, so reading it and saving it share one
    // builder.
    co_return co_await endpoint::get(ApiPath::updateContact(id), {});
}

QCoro::Task<EndpointReply> ContactService::getContactLogs(qint64 contactId) const
{
    if (!isValidServerId(contactId))
        co_return skipped();
    co_return co_await endpoint::get(ApiPath::getContactLogs(contactId), {});
}

QCoro::Task<EndpointReply> ContactService::createContact(json::Object fields, QString fallback) const
{
    logPayload(QStringLiteral("CreateContact payload => "), fields);
    co_return co_await endpoint::create(ApiPath::createContact(), std::move(fields), std::move(fallback));
}

QCoro::Task<EndpointReply> ContactService::updateContact(qint64 id, json::Object fields, QString fallback) const
{
    // A refused id returns before the log line, so a logged payload means the request was
    // attempted.
    if (!isValidServerId(id))
        co_return skipped();
    logPayload(QStringLiteral("UpdateContact[%1] payload => ").arg(id), fields);
    const ApiResponse r = co_await m_api.putRequest(std::move(fields), ApiPath::updateContact(id));
    co_return endpoint::judge(r, kContactWritten, fallback);
}

QCoro::Task<EndpointReply> ContactService::addCustomLog(qint64 contactId, QString message) const
{
    json::Object body;
    body["contact_id"] = contactId;
    body["message"] = json::toJsonString(message);
    logPayload(QStringLiteral("AddCustomLog payload => "), body);
    co_return co_await endpoint::create(ApiPath::addCustomLog(), std::move(body), {});
}

json::Object ContactService::notePayload(
    qint64 contactId, const QString& note, const std::optional<NoteAssociations>& associations)
{
    json::Object body;
    body["note"] = json::toJsonString(note);
    body["contact_id"] = contactId;
    // Given associations with only contact 4, associated_contacts is [4] and the other four keys
    // hold []; without associations the keys are left out altogether.
    if (associations) {
        body["associated_contacts"] = toJsonIds(associations->contacts);
        body["associated_leads"] = toJsonIds(associations->leads);
        body["associated_deals"] = toJsonIds(associations->deals);
        body["associated_teams"] = toJsonIds(associations->teams);
        body["associated_partners"] = toJsonIds(associations->partners);
    }
    return body;
}

QCoro::Task<EndpointReply> ContactService::addNote(
    qint64 contactId, QString note, std::optional<NoteAssociations> associations) const
{
    json::Object body = notePayload(contactId, note, associations);
    // The note is the user's text: only its shape is logged.
    logPayload(QStringLiteral("AddNote payload => "), body);
    co_return co_await endpoint::create(ApiPath::addContactNote(), std::move(body), {});
}

QCoro::Task<EndpointReply> ContactService::bulkDelete(QList<qint64> ids) const
{
    json::Object body;
    // The ids travel in the body of the DELETE request; an empty list gives id__in as [].
    body["id__in"] = toJsonIds(ids);
    logPayload(QStringLiteral("BulkDeleteContacts payload => "), body);
    const ApiResponse r = co_await m_api.deleteRequest(ApiPath::bulkDeleteContacts(), std::move(body));
    co_return endpoint::judge(r, { 200, 204 }, QStringLiteral("Failed to delete contacts"));
}

QCoro::Task<EndpointReply> ContactService::moveToLeads(QList<qint64> ids) const
{
    json::Object body;
    // An empty selection is sent as well, as an empty contact_ids.
    body["contact_ids"] = toJsonIds(ids);
    logPayload(QStringLiteral("MoveToLeads payload => "), body);
    co_return co_await endpoint::create(
        ApiPath::moveToLeads(), std::move(body), QStringLiteral("Failed to move contacts to leads"));
}

QCoro::Task<EndpointReply> ContactService::bulkAssignPartners(QList<qint64> contactIds, QList<qint64> partnerIds) const
{
    json::Object body;
    body["contact_ids"] = toJsonIds(contactIds);
    body["partners_id"] = toJsonIds(partnerIds);
    logPayload(QStringLiteral("BulkAssignPartners payload => "), body);
    co_return co_await endpoint::replace(ApiPath::bulkAssignPartners(), std::move(body), {});
}

QCoro::Task<EndpointReply> ContactService::assignCompany(qint64 companyId, qint64 contactId) const
{
    json::Object body;
    // Both keys take lists, so the single ids are wrapped: contact 4 and company 9 give
    // contact_ids [4] and companies_id [9].
    body["contact_ids"] = json::Array { contactId };
    body["companies_id"] = json::Array { companyId };
    logPayload(QStringLiteral("AssignCompany payload => "), body);
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::assignCompanyToContacts());
    co_return endpoint::judge(r, kContactWritten, {});
}

QCoro::Task<EndpointReply> ContactService::updateRemark(qint64 contactId, QString remark) const
{
    json::Object body;
    body["contact_id"] = contactId;
    body["remark"] = json::toJsonString(remark);
    logPayload(QStringLiteral("UpdateRemark payload => "), body);
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::updateRemarks());
    co_return endpoint::judge(r, kContactWritten, {});
}

QCoro::Task<EndpointReply> ContactService::updateCallStatus(
    qint64 contactId, std::optional<QString> callStatus, std::optional<QString> callRemark) const
{
    json::Object body;
    body["contact_id"] = contactId;
    // Presence decides, not content: an empty string that was passed still adds its key, while
    // nullopt leaves the key out. With both absent, contact_id is sent alone.
    if (callStatus)
        body["call_status"] = json::toJsonString(*callStatus);
    if (callRemark)
        body["call_remark"] = json::toJsonString(*callRemark);
    logPayload(QStringLiteral("UpdateCallStatus payload => "), body);
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::updateCallStatus());
    co_return endpoint::judge(r, kContactWritten, {});
}

// createContact names the address of the contact collection, so the search is a GET on the address
// new contacts are posted to.
QString ContactService::searchUrl(const QString& query, int page)
{
    return query::ListUrl(ApiPath::createContact())
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .param(QStringLiteral("minimal_data"), QStringLiteral("true"))
        .formParam(QStringLiteral("search"), query)
        .page(page)
        .pageSize(20)
        .toString();
}

QCoro::Task<Result<QList<ContactData>>> ContactService::searchContacts(QString query, int page) const
{
    static const QString kFailed = QStringLiteral("Failed to load contacts");
    Result<QList<ContactData>> out;
    const EndpointReply reply = co_await endpoint::get(searchUrl(query, page), kFailed);
    // A refusal passes its own text on; out.value stays unset on each failing path.
    if (!reply.ok()) {
        qCDebug(lcApi).noquote() << "searchContacts error =>" << reply.error;
        out.error = reply.error;
        co_return out;
    }
    QString error;
    const auto body = json::parseObject(reply.body, &error);
    // Stays empty when the body is not a JSON object or the page cannot be read, so one test below
    // covers both, and error holds the reason from whichever step failed.
    std::optional<PagedResponse<ContactData>> answer;
    if (body)
        answer = paged::read<ContactData>(
            *body, [](const json::Object& row, QString* e) { return ContactData::fromJson(row, e); },
            { paged::Envelope::Lenient }, &error);
    if (!answer) {
        qCDebug(lcApi).noquote() << "searchContacts error =>" << error;
        // The user gets the general sentence; the parser's wording stays in the log.
        out.error = kFailed;
        co_return out;
    }
    out.value = answer->results;
    co_return out;
}
