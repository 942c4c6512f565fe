#pragma once

// The Meta Ads analytics page's controller, one per opening of the page
// (its route's binding registers it): one GET of the ad account's whole
// history when it starts, counted only on 200. A payload that breaks its
// reading rules, another status or a transport failure leaves `analytics`
// empty and its reason in `loadError` (the page says so, with Retry).

#include "core/controller.h"
#include "core/observable.h"
#include "models/meta_ads/meta_ads_analytics.h"

#include <QCoroTask>

#include <optional>

class MetaAdsController : public core::Controller {
    Q_OBJECT
public:
    MetaAdsController();
    ~MetaAdsController() override;

    core::Rx<std::optional<MetaAdsAnalyticsModel>> analytics;
    core::Rx<bool> isLoading { false };
    core::Rx<QString> datePreset { QStringLiteral("maximum") };
    // Why the last load failed; empty after a successful one.
    core::Rx<QString> loadError;

    QCoro::Task<> fetchAnalytics();
    static QString analyticsUrl(const QString& datePreset);

protected:
    void onInit() override;
};
