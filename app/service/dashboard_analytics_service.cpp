#include "service/dashboard_analytics_service.h"

#include "service/api_path.h"
#include "service/endpoint.h"

QCoro::Task<std::optional<DashboardAnalyticsModel>> DashboardAnalyticsService::fetchAnalytics(
    QString startDate, QString endDate, QString* error)
{
    // `error` belongs to the caller, who awaits this task before reading it.
    const EndpointReply reply = co_await endpoint::get(
        ApiPath::dashboardAnalytics(endDate, startDate), QStringLiteral("Failed to load analytics"));
    if (!reply.ok()) {
        if (error)
            *error = reply.status ? QStringLiteral("status %1").arg(reply.status) : reply.error;
        co_return std::nullopt;
    }
    co_return DashboardAnalyticsModel::fromBytes(reply.body, error);
}
