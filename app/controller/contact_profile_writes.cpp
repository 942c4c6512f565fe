#include "controller/contact_profile_writes.h"

#include "service/api_response.h"
#include "service/company_service.h"
#include "service/contact_service.h"

namespace contact_profile_writes {

namespace {

EndpointReply profileWriteReply(const ApiResponse& r, const QString& fallback = {})
{
    return endpoint::judge(r, { 200, 201 }, fallback);
}

} // namespace

QCoro::Task<EndpointReply> updateContact(qint64 id, json::Object fields)
{
    co_return profileWriteReply(co_await ContactService().updateContact(id, std::move(fields)));
}

QCoro::Task<EndpointReply> updateRemark(qint64 contactId, QString remark)
{
    co_return profileWriteReply(co_await ContactService().updateRemark(contactId, std::move(remark)));
}

QCoro::Task<EndpointReply> addNote(qint64 contactId, QString note)
{
    co_return profileWriteReply(co_await ContactService().addNote(contactId, std::move(note)));
}

QCoro::Task<EndpointReply> saveCompany(std::optional<qint64> id, json::Object fields, QString fallback)
{
    if (!id)
        co_return profileWriteReply(co_await CompanyService().createCompany(std::move(fields)), fallback);
    co_return profileWriteReply(co_await CompanyService().updateCompany(*id, std::move(fields)), fallback);
}

QCoro::Task<EndpointReply> assignCompany(qint64 companyId, qint64 contactId)
{
    co_return profileWriteReply(co_await ContactService().assignCompany(companyId, contactId));
}

QString refusalText(const QByteArray& body, const QString& fallback)
{
    ApiResponse answer;
    answer.body = body;
    return answer.toastText(fallback);
}

} // namespace contact_profile_writes
