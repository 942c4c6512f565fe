#include "service/my_contacts_service.h"

#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

QString MyContactsService::myContactsUrl(const QString& filterParams, int page, int pageSize, const QString& search)
{
    QString url = ApiPath::getContactData() + QStringLiteral("page=") + QString::number(page)
        + QStringLiteral("&page_size=") + QString::number(pageSize);
    if (!search.isEmpty())
        url += QStringLiteral("&search=") + query::encodeComponent(search);
    return url + QStringLiteral("&ordering=-createdAt&all=false&is_master=true") + filterParams;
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
