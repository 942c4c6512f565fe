#pragma once

// The /contacts/ resource of the main API. Every call carries the bearer
// token and takes part in the shared refresh-and-retry. All operations but
// the search answer with their verdict and the body undecoded. A contact id
// that is not a positive integer sends nothing: the reply is then
// unanswered, "Invalid contact id". A write the server may answer with 200
// or 201 takes both as saved.

#include "models/contact/contact_model.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "utils/json.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The records a note is also filed under, by kind.
struct NoteAssociations {
    QList<qint64> contacts;
    QList<qint64> leads;
    QList<qint64> deals;
    QList<qint64> teams;
    QList<qint64> partners;
};

class ContactService {
public:
    QCoro::Task<EndpointReply> getContactById(qint64 id) const;
    QCoro::Task<EndpointReply> getContactLogs(qint64 contactId) const;
    // The fields are sent as given, in their order; `fallback` is the text
    // of a refusal without a reason.
    QCoro::Task<EndpointReply> createContact(json::Object fields, QString fallback = {}) const;
    QCoro::Task<EndpointReply> updateContact(qint64 id, json::Object fields, QString fallback = {}) const;
    QCoro::Task<EndpointReply> addCustomLog(qint64 contactId, QString message) const;
    // POST /contacts/notes/: a note on one contact (the server logs it),
    // with the five association lists when given (all five are then sent).
    QCoro::Task<EndpointReply> addNote(
        qint64 contactId, QString note, std::optional<NoteAssociations> associations = std::nullopt) const;
    // The body of addNote: note, contact_id, then the association lists.
    static json::Object notePayload(
        qint64 contactId, const QString& note, const std::optional<NoteAssociations>& associations = std::nullopt);
    // An empty list is still sent; "Failed to delete contacts" when refused
    // without a reason.
    QCoro::Task<EndpointReply> bulkDelete(QList<qint64> ids) const;
    // "Failed to move contacts to leads" when refused without a reason.
    QCoro::Task<EndpointReply> moveToLeads(QList<qint64> ids) const;
    QCoro::Task<EndpointReply> bulkAssignPartners(QList<qint64> contactIds, QList<qint64> partnerIds) const;
    QCoro::Task<EndpointReply> assignCompany(qint64 companyId, qint64 contactId) const;
    QCoro::Task<EndpointReply> updateRemark(qint64 contactId, QString remark) const;
    // Only the given fields are sent.
    QCoro::Task<EndpointReply> updateCallStatus(
        qint64 contactId, std::optional<QString> callStatus, std::optional<QString> callRemark) const;
    // Rows of the matching contacts, newest first; empty on any failure.
    QCoro::Task<Result<QList<ContactData>>> searchContacts(QString query, int page = 1) const;

    // The search URL: ordering, minimal_data, the form-encoded query, page, page_size=20.
    static QString searchUrl(const QString& query, int page);

private:
    ApiService m_api;
};

// The ids as a JSON list of integers.
json::Array toJsonIds(const QList<qint64>& ids);
