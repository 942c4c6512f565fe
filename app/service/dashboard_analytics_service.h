#pragma once

// The analytics page's summary: GET /dashboard-analytics/ for a period,
// with the bearer token. Only a 200 answer whose body is a readable summary
// counts; anything else (another status, a transport failure, a body that
// is no JSON object or of a shape the record refuses) is no summary, with
// the reason in `error`. Nothing is shown to the user from here.
//
// Coroutines: the task may outlive its caller; callers re-check their own
// lifetime after `co_await`.

#include "models/dashboard/dashboard_analytics_model.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class DashboardAnalyticsService {
public:
    // Dates as yyyy-MM-dd; an empty one is left out of the query.
    QCoro::Task<std::optional<DashboardAnalyticsModel>> fetchAnalytics(
        QString startDate, QString endDate, QString* error = nullptr);
};
