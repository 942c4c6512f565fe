/*
 * Sends company reads and writes and turns each answer into a verdict, or for industries into a
 * list of names. Creating, deleting and the logs go through endpoint; updateCompany and
 * fetchIndustryNames use m_api and check the status here. Those two reach m_api through this,
 * which a coroutine does not keep alive, so the service must outlive their tasks.
 */
#include "service/company_service.h"

#include "models/company/industry_model.h"
#include "models/paged_read.h"
#include "service/api_path.h"

QCoro::Task<EndpointReply> CompanyService::createCompany(json::Object body, QString fallback) const
{
    co_return co_await endpoint::create(ApiPath::createCompany(), std::move(body), std::move(fallback));
}

QCoro::Task<EndpointReply> CompanyService::updateCompany(qint64 id, json::Object body, QString fallback) const
{
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::updateCompany(id));
    co_return endpoint::judge(r, { 200, 201 }, fallback);
}

QCoro::Task<EndpointReply> CompanyService::deleteCompany(qint64 id) const
{
    // Deleting uses the same record address as updateCompany; the HTTP method tells the two apart.
    co_return co_await endpoint::remove(ApiPath::updateCompany(id), QStringLiteral("Failed to delete company"));
}

QCoro::Task<EndpointReply> CompanyService::getCompanyLogs(qint64 companyId) const
{
    co_return co_await endpoint::get(ApiPath::getCompanyLogs(companyId), {});
}

QCoro::Task<EndpointReply> CompanyService::addCustomLog(qint64 companyId, QString message) const
{
    json::Object body;
    body["company_id"] = companyId;
    body["message"] = json::toJsonString(message);
    co_return co_await endpoint::create(ApiPath::addCustomCompanyLog(), std::move(body), {});
}

QCoro::Task<Result<QStringList>> CompanyService::fetchIndustryNames() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getIndustriesRecords(), true);
    if (r.statusCode != 200)
        co_return Result<QStringList> { std::nullopt, QStringLiteral("Failed to load industries") };
    // A long list is read off the window's thread, and only its names come back.
    paged::BodyRead<QStringList> read = co_await paged::readBody<QStringList>(
        r.body, [](const QByteArray& body, QString* error) -> std::optional<QStringList> {
            // The parser captures nothing, so it touches no member of the service while it runs on
            // another thread.
            const std::optional<json::Value> value = json::parse(body, error);
            if (!value)
                return std::nullopt;
            return IndustryModel::parseNames(*value);
        });
    // Only a missing result is a failure; a result holding no names still passes as an empty list.
    if (!read.page)
        co_return Result<QStringList> { std::nullopt, QStringLiteral("Failed to load industries") };
    co_return Result<QStringList> { std::move(*read.page), {} };
}
