#include "controller/meta_ads_controller.h"

#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

MetaAdsController::MetaAdsController() = default;

MetaAdsController::~MetaAdsController() = default;

void MetaAdsController::onInit()
{
    lifetime().start(fetchAnalytics());
}

QString MetaAdsController::analyticsUrl(const QString& datePreset)
{
    return query::ListUrl(ApiPath::getMetaAdsAnalytics()).param(QStringLiteral("date_preset"), datePreset).toString();
}

QCoro::Task<> MetaAdsController::fetchAnalytics()
{
    auto alive = lifetime().guard();
    isLoading = true;
    const EndpointReply reply = co_await endpoint::get(
        analyticsUrl(datePreset.peek()), QStringLiteral("The Meta Ads analytics could not be loaded"));
    if (!alive)
        co_return;
    if (reply.ok()) {
        QString why;
        if (auto model = MetaAdsAnalyticsModel::fromBytes(reply.body, &why)) {
            analytics = std::move(*model);
            loadError = QString();
        } else {
            qCDebug(lcApp).noquote() << "Meta Ads error:" << why;
            loadError = QStringLiteral("The Meta Ads analytics came in a form this version cannot read: %1").arg(why);
        }
    } else {
        qCDebug(lcApp).noquote() << "Meta Ads error:" << reply.status << reply.error;
        loadError = reply.error;
    }
    isLoading = false;
}
