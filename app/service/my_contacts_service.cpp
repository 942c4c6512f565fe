#include "service/my_contacts_service.h"

#include "service/answer_read.h"
#include "service/api_path.h"
#include "utils/query_encoder.h"

QString MyContactsService::myContactsUrl(const QString& filterParams, int page, int pageSize, const QString& search)
{
    return query::ListUrl(ApiPath::getContactData())
        .page(page)
        .pageSize(pageSize)
        .search(search)
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .param(QStringLiteral("all"), QStringLiteral("false"))
        .param(QStringLiteral("is_master"), QStringLiteral("true"))
        .encoded(filterParams)
        .toString();
}

QCoro::Task<Result<ContactModel>> MyContactsService::fetchMyContacts(
    QString filterParams, int page, int pageSize, QString search) const
{
    co_return co_await answer_read::get<ContactModel>(m_api, myContactsUrl(filterParams, page, pageSize, search),
        &ContactModel::fromBytes, QStringLiteral("Failed to load my contacts"), "Error in fetchMyContacts:");
}
