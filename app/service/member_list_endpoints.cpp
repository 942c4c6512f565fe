#include "service/member_list_endpoints.h"

#include "service/api_path.h"
#include "service/api_service.h"

namespace member_lists {

namespace {

EndpointReply invalidList()
{
    return EndpointReply { 0, {}, QStringLiteral("Invalid list id") };
}

} // namespace

QCoro::Task<EndpointReply> add(QString url, qint64 listId, QList<qint64> ids, const char* sourceModel, QString failure)
{
    if (!isValidServerId(listId))
        co_return invalidList();
    json::Array records;
    for (qint64 id : ids)
        records.push_back(id);
    json::Object body;
    body["record_ids"] = std::move(records);
    body["source_model_name"] = sourceModel;
    co_return co_await endpoint::create(url, std::move(body), failure);
}

QCoro::Task<EndpointReply> remove(QString url, qint64 listId)
{
    if (!isValidServerId(listId))
        co_return invalidList();
    co_return co_await endpoint::remove(url, QStringLiteral("Failed to delete list"));
}

QCoro::Task<EndpointReply> detail(QString url, qint64 listId, QString failure)
{
    if (!isValidServerId(listId))
        co_return invalidList();
    co_return co_await endpoint::get(url, failure);
}

} // namespace member_lists

namespace member_records {

QCoro::Task<EndpointReply> details(QString url, qint64 id, EndpointReply invalid, QString failure)
{
    if (!isValidServerId(id))
        co_return invalid;
    co_return co_await endpoint::get(url, failure);
}

QCoro::Task<EndpointReply> replace(
    QString url, qint64 id, json::Object body, EndpointReply invalid, QString failure, QList<int> codes)
{
    if (!isValidServerId(id))
        co_return invalid;
    const ApiResponse r = co_await ApiService().putRequest(std::move(body), std::move(url));
    co_return endpoint::judge(r, codes, failure);
}

QCoro::Task<EndpointReply> remove(QString url, qint64 id, EndpointReply invalid, QString failure)
{
    if (!isValidServerId(id))
        co_return invalid;
    co_return co_await endpoint::remove(url, failure);
}

} // namespace member_records
