#include "service/contact_list_service.h"

#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

namespace {

template <class T> Result<T> failure(const char* prefix, const QString& error)
{
    qCDebug(lcApi).noquote() << prefix << error;
    return Result<T> { std::nullopt, error };
}

} // namespace

QString ContactListService::contactListsUrl(int page, const QString& search)
{
    return query::ListUrl(ApiPath::getContactLists())
        .page(page)
        .pageSize(20)
        .search(search)
        .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
        .toString();
}

QCoro::Task<Result<ContactListResponse>> ContactListService::fetchContactLists(int page, QString search) const
{
    constexpr const char* kPrefix = "Error in fetchContactLists: ";
    const ApiResponse r = co_await m_api.getRequest(contactListsUrl(page, search), true);
    if (r.hasTransportError())
        co_return failure<ContactListResponse>(kPrefix, r.transportError);
    if (r.statusCode != 200)
        co_return failure<ContactListResponse>(
            kPrefix, QStringLiteral("Failed to load contact lists: %1").arg(r.statusCode));
    QString error;
    auto body = json::parseObject(r.body, &error);
    auto page_ = body ? ContactListResponse::fromJson(*body, &error) : std::nullopt;
    if (!page_)
        co_return failure<ContactListResponse>(kPrefix, error);
    co_return Result<ContactListResponse> { std::move(page_), {} };
}

QCoro::Task<Result<ContactListDetail>> ContactListService::fetchContactListById(qint64 id) const
{
    constexpr const char* kPrefix = "Error in fetchContactListById: ";
    if (!isValidServerId(id))
        co_return failure<ContactListDetail>(kPrefix, QStringLiteral("Invalid list id"));
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getContactListById(id), true);
    if (r.hasTransportError())
        co_return failure<ContactListDetail>(kPrefix, r.transportError);
    if (r.statusCode != 200)
        co_return failure<ContactListDetail>(
            kPrefix, QStringLiteral("Failed to load contact list: %1").arg(r.statusCode));
    QString error;
    auto body = json::parseObject(r.body, &error);
    auto detail = body ? ContactListDetail::fromJson(*body, &error) : std::nullopt;
    if (!detail)
        co_return failure<ContactListDetail>(kPrefix, error);
    co_return Result<ContactListDetail> { std::move(detail), {} };
}
