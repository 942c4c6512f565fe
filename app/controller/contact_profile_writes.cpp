#include "controller/contact_profile_writes.h"

#include "service/company_service.h"
#include "service/contact_service.h"

namespace contact_profile_writes {

QCoro::Task<ApiResponse> updateContact(qint64 id, json::Object fields)
{
    co_return co_await ContactService().updateContact(id, std::move(fields));
}

QCoro::Task<ApiResponse> updateRemark(qint64 contactId, QString remark)
{
    co_return co_await ContactService().updateRemark(contactId, std::move(remark));
}

QCoro::Task<ApiResponse> addNote(qint64 contactId, QString note)
{
    co_return co_await ContactService().addNote(contactId, std::move(note));
}

QCoro::Task<ApiResponse> saveCompany(std::optional<qint64> id, json::Object fields)
{
    if (!id)
        co_return co_await CompanyService().createCompany(std::move(fields));
    co_return co_await CompanyService().updateCompany(*id, std::move(fields));
}

QCoro::Task<ApiResponse> assignCompany(qint64 companyId, qint64 contactId)
{
    co_return co_await ContactService().assignCompany(companyId, contactId);
}

} // namespace contact_profile_writes
