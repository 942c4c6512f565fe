#include "service/company_service.h"

#include "service/api_path.h"

QCoro::Task<ApiResponse> CompanyService::createCompany(json::Object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::createCompany(), true);
}

QCoro::Task<ApiResponse> CompanyService::updateCompany(qint64 id, json::Object body) const
{
    co_return co_await m_api.putRequest(std::move(body), ApiPath::updateCompany(id));
}

QCoro::Task<ApiResponse> CompanyService::deleteCompany(qint64 id) const
{
    co_return co_await m_api.deleteRequest(ApiPath::updateCompany(id));
}

QCoro::Task<ApiResponse> CompanyService::getCompanyLogs(qint64 companyId) const
{
    co_return co_await m_api.getRequest(ApiPath::getCompanyLogs(companyId), true);
}

QCoro::Task<ApiResponse> CompanyService::addCustomLog(qint64 companyId, QString message) const
{
    json::Object body;
    body["company_id"] = companyId;
    body["message"] = json::toJsonString(message);
    co_return co_await m_api.postRequest(std::move(body), ApiPath::addCustomCompanyLog(), true);
}

QCoro::Task<Result<json::Value>> CompanyService::fetchIndustry() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getIndustriesRecords(), true);
    if (r.statusCode != 200)
        co_return Result<json::Value> { std::nullopt, QStringLiteral("Failed to load industries") };
    auto value = json::parse(r.body);
    if (!value)
        co_return Result<json::Value> { std::nullopt, QStringLiteral("Failed to load industries") };
    co_return Result<json::Value> { std::move(*value), {} };
}
