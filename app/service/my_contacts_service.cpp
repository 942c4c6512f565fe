#include "service/my_contacts_service.h"

#include "service/api_path.h"
#include "utils/log.h"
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
    const ApiResponse r = co_await m_api.getRequest(myContactsUrl(filterParams, page, pageSize, search), true);
    QString error;
    std::optional<ContactModel> model;
    if (r.hasTransportError())
        error = r.transportError;
    else if (r.statusCode != 200)
        error = QStringLiteral("Failed to load my contacts: %1").arg(r.statusCode);
    else
        model = ContactModel::fromBytes(r.body, &error);
    if (!model) {
        qCDebug(lcApi).noquote() << "Error in fetchMyContacts:" << error;
        co_return Result<ContactModel> { std::nullopt, error };
    }
    co_return Result<ContactModel> { std::move(model), {} };
}
