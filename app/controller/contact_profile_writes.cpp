/*
 * Hands each write to a service object made for that one call; as a temporary in the co_await
 * expression it lives until the reply is there. Strings and field objects are taken by value, so
 * the coroutine owns them while it waits.
 */
#include "controller/contact_profile_writes.h"

#include "service/endpoint.h"
#include "service/company_service.h"
#include "service/contact_service.h"

namespace contact_profile_writes {

QCoro::Task<EndpointReply> updateContact(qint64 id, json::Object fields)
{
    co_return co_await ContactService().updateContact(id, std::move(fields));
}

QCoro::Task<EndpointReply> updateRemark(qint64 contactId, QString remark)
{
    co_return co_await ContactService().updateRemark(contactId, std::move(remark));
}

QCoro::Task<EndpointReply> addNote(qint64 contactId, QString note)
{
    co_return co_await ContactService().addNote(contactId, std::move(note));
}

QCoro::Task<EndpointReply> saveCompany(std::optional<qint64> id, json::Object fields, QString fallback)
{
    // Presence decides, not the number: an id of 0 still updates.
    if (!id)
        co_return co_await CompanyService().createCompany(std::move(fields), std::move(fallback));
    co_return co_await CompanyService().updateCompany(*id, std::move(fields), std::move(fallback));
}

QCoro::Task<EndpointReply> assignCompany(qint64 companyId, qint64 contactId)
{
    co_return co_await ContactService().assignCompany(companyId, contactId);
}

QString refusalText(const QByteArray& body, const QString& fallback)
{
    return endpoint::refusalText(body, fallback);
}

} // namespace contact_profile_writes
