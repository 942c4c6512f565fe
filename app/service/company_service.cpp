#include "service/company_service.h"

#include "service/api_path.h"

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

QCoro::Task<ApiResponse> CompanyService::saveCompany(std::optional<qint64> id, json::Object fields) const
{
    if (!id)
        co_return co_await m_api.postRequest(std::move(fields), ApiPath::createCompany(), true);
    co_return co_await m_api.putRequest(
        std::move(fields), ApiPath::createCompany() + QString::number(*id) + QLatin1Char('/'));
}
