/*
 * Builds the business addresses and passes most calls to shared helpers: endpoint for lists and
 * creation, member_records for one record, member_lists for a saved list. The helpers answer with
 * a judged EndpointReply; exportPage alone sends its request and judges the answer here. The class
 * holds no state: callers build an address with listUrl and hand it to list, while businessLists
 * builds its own.
 */
#include "service/business_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/member_list_endpoints.h"
#include "utils/query_encoder.h"

namespace {

const QString kBusinessServerError = QStringLiteral("Server error");

// Status 0 and an empty body stand for a reply without a server answer; member_records receives it
// together with the id.
EndpointReply businessInvalidId()
{
    return EndpointReply { 0, {}, QStringLiteral("Invalid business id") };
}

} // namespace

// The search is trimmed both for the test and for sending: "  acme " goes out as acme, and three
// spaces add no search parameter.
QString BusinessService::listUrl(const Query& filters, const QString& search, int page)
{
    query::ListUrl url(ApiPath::getBusiness());
    for (const auto& [key, value] : filters)
        url.param(key, value);
    if (!search.trimmed().isEmpty())
        url.param(QStringLiteral("search"), search.trimmed());
    return url.page(page)
        .pageSize(kPageSize)
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .toString();
}

QString BusinessService::businessListsUrl(int page, const QString& search)
{
    query::ListUrl url(ApiPath::getContactLists());
    // Both pairs go in as one ready-made query piece, so this text must already be valid query
    // syntax.
    url.encoded(QStringLiteral("source_model=lead.BusinessRecord&ordering=-created_on")).page(page).pageSize(kPageSize);
    return url.search(search).toString();
}

QCoro::Task<EndpointReply> BusinessService::list(QString url)
{
    co_return co_await endpoint::list(url, kBusinessServerError);
}

QCoro::Task<EndpointReply> BusinessService::details(qint64 id)
{
    return member_records::details(ApiPath::getAccountById(id), id, businessInvalidId(), kBusinessServerError);
}

QCoro::Task<EndpointReply> BusinessService::create(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::accountDetails(), std::move(body), kBusinessServerError);
}

QCoro::Task<EndpointReply> BusinessService::update(qint64 id, json::Object body)
{
    return member_records::replace(
        ApiPath::getAccountById(id), id, std::move(body), businessInvalidId(), kBusinessServerError, { 200, 201 });
}

QCoro::Task<EndpointReply> BusinessService::remove(qint64 id)
{
    return member_records::remove(ApiPath::getAccountById(id), id, businessInvalidId(), kBusinessServerError);
}

QCoro::Task<EndpointReply> BusinessService::addToList(qint64 listId, QList<qint64> ids)
{
    // The model name is the one businessListsUrl filters by, so the two strings have to change
    // together.
    return member_lists::add(ApiPath::addPartnersToList(listId), listId, std::move(ids), "lead.BusinessRecord",
        QStringLiteral("Failed to add business to list"));
}

QCoro::Task<EndpointReply> BusinessService::businessLists(int page, QString search)
{
    co_return co_await endpoint::list(businessListsUrl(page, search), kBusinessServerError);
}

QCoro::Task<EndpointReply> BusinessService::removeList(qint64 listId)
{
    return member_lists::remove(ApiPath::getBusinessListById(listId), listId);
}

QCoro::Task<EndpointReply> BusinessService::listDetail(qint64 listId)
{
    return member_lists::detail(
        ApiPath::getBusinessListById(listId), listId, QStringLiteral("Failed to load business list details"));
}

QCoro::Task<EndpointReply> BusinessService::exportPage(int page, int size)
{
    // The temporary ApiService lives until this whole expression ends, so it outlasts the awaited
    // request.
    const ApiResponse r = co_await ApiService().getFileRequest(ApiPath::exportBusiness(page, size));
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Export failed"));
}
