#include "service/roles_service.h"

#include "service/api_path.h"
#include "service/not_sent_answer.h"
#include "utils/query_encoder.h"

namespace {

ApiResponse roleInvalidId()
{
    return notSentAnswer(QStringLiteral("Invalid role id"));
}

} // namespace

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

QCoro::Task<ApiResponse> RolesService::details(qint64 id) const
{
    if (!isValidServerId(id))
        co_return roleInvalidId();
    co_return co_await m_api.getRequest(ApiPath::getRoleById(id), true);
}

QCoro::Task<ApiResponse> RolesService::create(boost::json::object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::createRole(), true);
}

QCoro::Task<ApiResponse> RolesService::update(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return roleInvalidId();
    co_return co_await m_api.putRequest(std::move(body), ApiPath::getRoleById(id));
}

QCoro::Task<ApiResponse> RolesService::remove(qint64 id) const
{
    if (!isValidServerId(id))
        co_return roleInvalidId();
    co_return co_await m_api.deleteRequest(ApiPath::getRoleById(id));
}

QCoro::Task<ApiResponse> RolesService::getAllPermissions() const
{
    co_return co_await m_api.getRequest(ApiPath::getAllPermissions(), true);
}
