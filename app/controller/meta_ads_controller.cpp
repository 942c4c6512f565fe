/*
 * Loads the ad analytics as soon as the controller starts. onInit launches fetchAnalytics, which
 * builds its URL from datePreset, waits for the GET and then for the reading of the body. The
 * outcome lands in analytics or in loadError, and isLoading spans both waits.
 */
#include "controller/meta_ads_controller.h"

#include "models/paged_read.h"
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
        // A large answer (its texts may be megabytes) is read on a worker.
        paged::BodyRead<MetaAdsAnalyticsModel> read = co_await paged::readBody<MetaAdsAnalyticsModel>(reply.body,
            [](const QByteArray& body, QString* why) { return MetaAdsAnalyticsModel::fromBytes(body, why); });
        // Reading the body is a second wait, so the controller may have gone since the first
        // check.
        if (!alive)
            co_return;
        const QString& why = read.error;
        if (std::optional<MetaAdsAnalyticsModel>& model = read.page) {
            analytics = std::move(*model);
            loadError = QString();
        } else {
            // The reader's words go to the log only.
            qCDebug(lcApp).noquote() << "Meta Ads error:" << why;
            loadError = QStringLiteral("The Meta Ads analytics came in a form this version cannot read.");
        }
    } else {
        qCDebug(lcApp).noquote() << "Meta Ads error:" << reply.status << reply.error;
        // Neither failure path touches analytics, so a failed reload keeps the figures of an
        // earlier good one.
        loadError = reply.error;
    }
    // Lowered last, when the figures or the error are already in place.
    isLoading = false;
}
