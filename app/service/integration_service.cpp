/*
 * Reads and ends the account connections through two private helpers: the status, sign-in and
 * account calls are GETs by `read`, the disconnects are POSTs by `postEmpty`. Both helpers send
 * with the token and judge alike, so a change to one reaches all the calls built on it.
 */
#include "service/integration_service.h"

#include "service/api_path.h"

QCoro::Task<EndpointReply> IntegrationService::gmailStatus() const
{
    co_return co_await read(ApiPath::gmailStatus());
}

QCoro::Task<EndpointReply> IntegrationService::gmailLogin() const
{
    co_return co_await read(ApiPath::gmailLogin());
}

QCoro::Task<EndpointReply> IntegrationService::gmailDisconnect() const
{
    co_return co_await postEmpty(ApiPath::gmailDisconnect());
}

QCoro::Task<EndpointReply> IntegrationService::whatsappStatus() const
{
    co_return co_await read(ApiPath::whatsappStatus());
}

QCoro::Task<EndpointReply> IntegrationService::whatsappDisconnect() const
{
    co_return co_await postEmpty(ApiPath::whatsappDisconnect());
}

QCoro::Task<EndpointReply> IntegrationService::metaAdsStatus() const
{
    co_return co_await read(ApiPath::metaAdsStatus());
}

QCoro::Task<EndpointReply> IntegrationService::metaAdsAccount() const
{
    co_return co_await read(ApiPath::metaAdsAccount());
}

QCoro::Task<EndpointReply> IntegrationService::metaAdsDisconnect() const
{
    co_return co_await postEmpty(ApiPath::metaAdsDisconnect());
}

QCoro::Task<EndpointReply> IntegrationService::read(QString url) const
{
    const ApiResponse r = co_await m_api.getRequest(std::move(url), true);
    // No failure text is given, and 204 passes as well as 200, so a caller must not count on a
    // body.
    co_return endpoint::judgeAny2xx(r, {});
}

QCoro::Task<EndpointReply> IntegrationService::postEmpty(QString url) const
{
    // An object with no keys, so the body is {} and not absent.
    const ApiResponse r = co_await m_api.postRequest(boost::json::object(), std::move(url), true);
    co_return endpoint::judgeAny2xx(r, {});
}
