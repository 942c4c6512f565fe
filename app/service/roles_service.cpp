/*
 * Supplies the role addresses and the invalid-id text to `RecordService`, which makes the record
 * calls, and adds one read of the permission catalogue.
 */
#include "service/roles_service.h"

#include "service/api_path.h"

RolesService::RolesService()
    : RecordService({ &ApiPath::getRoleById, &ApiPath::createRole, &RolesService::listUrl, "Invalid role id" })
{
}

QString RolesService::listUrl(const Query& query)
{
    return listAddress(ApiPath::getRoles(), query);
}

QCoro::Task<EndpointReply> RolesService::getAllPermissions() const
{
    co_return co_await endpoint::get(ApiPath::getAllPermissions(), {});
}
