#include "service/template_service.h"

#include "service/api_path.h"

TemplateService::TemplateService()
    : RecordService({ &ApiPath::getTemplateById, &ApiPath::createTemplate, "Invalid template id" })
{
}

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
