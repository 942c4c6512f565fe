#include "service/company_list_service.h"

#include "service/api_path.h"
#include "utils/log.h"

QCoro::Task<Result<CompanyListDetail>> CompanyListService::fetchCompanyListById(qint64 id) const
{
    const auto failure = [](QString error) {
        qCDebug(lcApi).noquote() << "Error in fetchCompanyListById: " + error;
        return Result<CompanyListDetail> { std::nullopt, std::move(error) };
    };
    if (!isValidServerId(id))
        co_return failure(QStringLiteral("Invalid list id"));
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getCompanyListById(id), true);
    if (r.hasTransportError())
        co_return failure(r.transportError);
    if (r.statusCode != 200)
        co_return failure(QStringLiteral("Failed to load company list: %1").arg(r.statusCode));
    QString error;
    const auto body = json::parseObject(r.body, &error);
    auto detail = body ? CompanyListDetail::fromJson(*body, &error) : std::nullopt;
    if (!detail)
        co_return failure(error);
    co_return Result<CompanyListDetail> { std::move(detail), {} };
}
