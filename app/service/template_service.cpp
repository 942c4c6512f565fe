#include "service/template_service.h"

#include "service/api_path.h"
#include "service/not_sent_answer.h"

namespace {

// An id that cannot name a record is never put into a path.
ApiResponse templateServiceSkipped()
{
    return notSentAnswer(QStringLiteral("Invalid template id"));
}

} // namespace

QString TemplateService::listUrl(const query::Pairs& query)
{
    query::ListUrl url(ApiPath::getTemplates());
    for (const auto& [key, value] : query)
        url.param(key, value);
    return url.toString();
}

QCoro::Task<ApiResponse> TemplateService::list(query::Pairs query) const
{
    co_return co_await m_api.getRequest(listUrl(query), true);
}

QCoro::Task<ApiResponse> TemplateService::details(qint64 id) const
{
    if (!isValidServerId(id))
        co_return templateServiceSkipped();
    co_return co_await m_api.getRequest(ApiPath::getTemplateById(id), true);
}

QCoro::Task<ApiResponse> TemplateService::create(boost::json::object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::createTemplate(), true);
}

QCoro::Task<ApiResponse> TemplateService::update(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return templateServiceSkipped();
    co_return co_await m_api.putRequest(std::move(body), ApiPath::getTemplateById(id));
}

QCoro::Task<ApiResponse> TemplateService::remove(qint64 id) const
{
    if (!isValidServerId(id))
        co_return templateServiceSkipped();
    co_return co_await m_api.deleteRequest(ApiPath::getTemplateById(id));
}
