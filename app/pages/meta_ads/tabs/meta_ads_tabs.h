#pragma once

// The three tabs of the Meta Ads page, each a view of the controller's
// `isLoading` and `analytics` that rebuilds when either changes.

class MetaAdsController;
class QWidget;

QWidget* createMetaAdsAnalyticsTab(MetaAdsController* controller, QWidget* parent);
QWidget* createMetaAdsCampaignsTab(MetaAdsController* controller, QWidget* parent);
QWidget* createMetaAdsPlatformsTab(MetaAdsController* controller, QWidget* parent);
