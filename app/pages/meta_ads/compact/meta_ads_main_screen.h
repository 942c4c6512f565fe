#pragma once

// The Meta Ads analytics page (/meta-ads): "Meta Ads" over the tab bar
// Dashboard, Campaigns and Platforms, each tab following the controller's
// one load (a spinner, then its content or its empty text). A load that
// failed says why, with Retry.

#include <QWidget>

class MetaAdsController;
class QStackedWidget;
class TabController;

class MetaAdsMainScreen : public QWidget {
    Q_OBJECT
public:
    explicit MetaAdsMainScreen(MetaAdsController* controller, QWidget* parent = nullptr);

    TabController* tabs() const { return m_tabs; }
    QStackedWidget* views() const { return m_views; }

private:
    TabController* m_tabs = nullptr;
    QStackedWidget* m_views = nullptr;
};
