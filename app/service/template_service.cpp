/*
 * Supplies RecordService with the template addresses and its invalid-id text; list addresses are
 * built by listAddress from `query`.
 */
#include "service/template_service.h"

#include "service/api_path.h"

TemplateService::TemplateService()
    : RecordService(
        { &ApiPath::getTemplateById, &ApiPath::createTemplate, &TemplateService::listUrl, "Invalid template id" })
{
}

QString TemplateService::listUrl(const query::Pairs& query)
{
    return listAddress(ApiPath::getTemplates(), query);
}
