/*
 * Carries out the shared record calls on addresses taken from the `Resource` that the derived
 * class passes in. Calls on an existing record check the id first and return the resource's own
 * error text without sending. Lists and new records need no id and go straight to `endpoint`.
 */
#include "service/record_service.h"

#include "service/not_sent_answer.h"

QCoro::Task<EndpointReply> RecordService::list(query::Pairs query, QString fallback) const
{
    co_return co_await endpoint::list(m_resource.listUrl(query), std::move(fallback));
}

QCoro::Task<EndpointReply> RecordService::details(qint64 id, QString fallback) const
{
    if (!isValidServerId(id))
        co_return unsentReply();
    co_return co_await endpoint::get(m_resource.record(id), std::move(fallback));
}

QCoro::Task<EndpointReply> RecordService::create(boost::json::object body, QString fallback) const
{
    co_return co_await endpoint::create(m_resource.create(), std::move(body), std::move(fallback));
}

QCoro::Task<EndpointReply> RecordService::update(qint64 id, boost::json::object body, QString fallback) const
{
    if (!isValidServerId(id))
        co_return unsentReply();
    // Sent and judged here rather than through an `endpoint` call, because both 200 and 201 count
    // as saved.
    const ApiResponse r = co_await m_api.putRequest(std::move(body), m_resource.record(id));
    co_return endpoint::judge(r, { 200, 201 }, fallback);
}

QCoro::Task<EndpointReply> RecordService::remove(qint64 id, QString fallback) const
{
    if (!isValidServerId(id))
        co_return unsentReply();
    co_return co_await endpoint::remove(m_resource.record(id), std::move(fallback));
}

EndpointReply RecordService::unsentReply() const
{
    return EndpointReply { 0, {}, QString::fromLatin1(m_resource.invalidId) };
}

ApiResponse RecordService::invalidId() const
{
    return notSentAnswer(QString::fromLatin1(m_resource.invalidId));
}

QString RecordService::listAddress(QString path, const query::Pairs& query)
{
    query::ListUrl url(std::move(path));
    // Pairs are added one by one after the path's own parameters, so their order in `query` is the
    // order in the address.
    for (const auto& [key, value] : query)
        url.param(key, value);
    return url.toString();
}
