#include "service/record_service.h"

#include "service/not_sent_answer.h"

QCoro::Task<ApiResponse> RecordService::list(query::Pairs query) const
{
    return m_api.getRequest(m_resource.listUrl(query), true);
}

QCoro::Task<ApiResponse> RecordService::details(qint64 id) const
{
    return record_calls::get(m_resource.record, id, invalidId());
}

QCoro::Task<ApiResponse> RecordService::create(boost::json::object body) const
{
    return m_api.postRequest(std::move(body), m_resource.create(), true);
}

QCoro::Task<ApiResponse> RecordService::update(qint64 id, boost::json::object body) const
{
    return record_calls::put(m_resource.record, id, std::move(body), invalidId());
}

QCoro::Task<ApiResponse> RecordService::remove(qint64 id) const
{
    return record_calls::remove(m_resource.record, id, invalidId());
}

ApiResponse RecordService::invalidId() const
{
    return notSentAnswer(QString::fromLatin1(m_resource.invalidId));
}

QString RecordService::listAddress(QString path, const query::Pairs& query)
{
    query::ListUrl url(std::move(path));
    for (const auto& [key, value] : query)
        url.param(key, value);
    return url.toString();
}
