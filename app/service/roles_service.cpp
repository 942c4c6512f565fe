#include "service/roles_service.h"

#include "service/api_path.h"
#include "utils/query_encoder.h"

RolesService::RolesService()
    : RecordService({ &ApiPath::getRoleById, &ApiPath::createRole, "Invalid role id" })
{
}

QString RolesService::listUrl(const Query& query)
{
    query::ListUrl url(ApiPath::getRoles());
    for (const auto& [key, value] : query)
        url.param(key, value);
    return url.toString();
}

QCoro::Task<ApiResponse> RolesService::list(Query query) const
{
    co_return co_await m_api.getRequest(listUrl(query), true);
}

QCoro::Task<ApiResponse> RolesService::getAllPermissions() const
{
    co_return co_await m_api.getRequest(ApiPath::getAllPermissions(), true);
}
