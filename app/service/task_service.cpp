#include "service/task_service.h"

#include "service/api_path.h"
#include "service/record_calls.h"
#include "service/not_sent_answer.h"
#include "utils/query_encoder.h"

namespace {

ApiResponse taskServiceSkipped()
{
    return notSentAnswer(QStringLiteral("Invalid id"));
}

} // namespace

QString TaskService::taskTagsUrl()
{
    return query::ListUrl(ApiPath::getTagsAutocomplete())
        .param(QStringLiteral("tag_type"), QStringLiteral("task"))
        .toString();
}

QCoro::Task<ApiResponse> TaskService::get(QString url) const
{
    co_return co_await m_api.getRequest(std::move(url), true);
}

QCoro::Task<ApiResponse> TaskService::create(boost::json::object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::getTasks(), true);
}

QCoro::Task<ApiResponse> TaskService::update(qint64 id, boost::json::object body) const
{
    return record_calls::put(&ApiPath::updateTask, id, std::move(body), taskServiceSkipped());
}

QCoro::Task<ApiResponse> TaskService::updateDropdown(qint64 id, boost::json::object body) const
{
    return record_calls::patch(&ApiPath::updateTask, id, std::move(body), taskServiceSkipped());
}

QCoro::Task<ApiResponse> TaskService::remove(qint64 id) const
{
    return record_calls::remove(&ApiPath::updateTask, id, taskServiceSkipped());
}
