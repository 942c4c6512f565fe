#include "controller/dashboard/dashboard_controller.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"
#include "service/endpoint.h"

#include <QPointer>

void DashboardController::onInit()
{
    fetchAll();
}

void DashboardController::fetchAll()
{
    // A first launch has no session: loading then would only meet 401 and
    // a refresh that logs out.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty()) {
        for (Section* s : { &contactSources, &dealPipeline, &statistics, &recentTasks, &teamPerformance })
            s->isLoading = false;
        return;
    }
    QCoro::connect(load(contactSources, ApiPath::getContactSources()), this, [] {});
    QCoro::connect(load(dealPipeline, ApiPath::getDealPipeline()), this, [] {});
    QCoro::connect(load(statistics, ApiPath::dashboardAnalytics()), this, [] {});
    QCoro::connect(load(recentTasks, query::ListUrl(ApiPath::getTasks()).page(1).pageSize(5).toString()), this, [] {});
    QCoro::connect(load(teamPerformance, ApiPath::dashboardEntityAnalytics({}, 1, 10, {}, {}, {})), this, [] {});
}

QCoro::Task<> DashboardController::load(Section& section, QString url)
{
    QPointer<DashboardController> self(this);
    section.isLoading = true;
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self)
        co_return;
    if (endpoint::judge(r, { 200, 201 }, {}).ok()) {
        if (auto v = json::parse(r.body)) {
            section.data = std::move(*v);
            section.error = QString();
        } else {
            section.error = QStringLiteral("Something went wrong. Please try again later");
        }
    } else {
        section.error = QStringLiteral("Something went wrong. Please try again later");
    }
    section.isLoading = false;
}
