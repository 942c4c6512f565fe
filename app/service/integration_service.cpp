#include "service/integration_service.h"

#include "service/api_path.h"

QCoro::Task<ApiResponse> IntegrationService::gmailStatus() const
{
    co_return co_await m_api.getRequest(ApiPath::gmailStatus(), true);
}

QCoro::Task<ApiResponse> IntegrationService::gmailLogin() const
{
    co_return co_await m_api.getRequest(ApiPath::gmailLogin(), true);
}

QCoro::Task<ApiResponse> IntegrationService::gmailDisconnect() const
{
    co_return co_await postEmpty(ApiPath::gmailDisconnect());
}

QCoro::Task<ApiResponse> IntegrationService::whatsappStatus() const
{
    co_return co_await m_api.getRequest(ApiPath::whatsappStatus(), true);
}

QCoro::Task<ApiResponse> IntegrationService::whatsappDisconnect() const
{
    co_return co_await postEmpty(ApiPath::whatsappDisconnect());
}

QCoro::Task<ApiResponse> IntegrationService::metaAdsStatus() const
{
    co_return co_await m_api.getRequest(ApiPath::metaAdsStatus(), true);
}

QCoro::Task<ApiResponse> IntegrationService::metaAdsAccount() const
{
    co_return co_await m_api.getRequest(ApiPath::metaAdsAccount(), true);
}

QCoro::Task<ApiResponse> IntegrationService::metaAdsDisconnect() const
{
    co_return co_await postEmpty(ApiPath::metaAdsDisconnect());
}

QCoro::Task<ApiResponse> IntegrationService::postEmpty(QString url) const
{
    co_return co_await m_api.postRequest(boost::json::object(), std::move(url), true);
}
