/*
 * Lays out the page as an app bar, a tab bar and a stack of three views, tied together by one
 * TabController. A pick in the bar or a swipe over the views changes the controller's index, and
 * its signal switches the stack. The order of the bar's labels and of the views added must
 * therefore agree.
 */
#include "pages/meta_ads/compact/meta_ads_main_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/built_on_show.h"
#include "core/navigator.h"
#include "pages/meta_ads/tabs/meta_ads_tabs.h"

#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A horizontal swipe over the views switches the tab.
class SwipeWatch : public QObject {
public:
    SwipeWatch(TabController* tabs, QObject* parent)
        : QObject(parent)
        , m_tabs(tabs)
    {
    }
    // Only watches: it returns false throughout, so the views still get their clicks and scrolls.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_from = static_cast<QMouseEvent*>(event)->globalPosition();
            m_pressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            const QPointF moved = static_cast<QMouseEvent*>(event)->globalPosition() - m_from;
            // A swipe must go over 80 px and be more than twice as wide as high. A move of (-100,
            // 30) counts and goes to the next tab; (-100, 60) does not.
            if (std::abs(moved.x()) > 80 && std::abs(moved.x()) > 2 * std::abs(moved.y())) {
                const int next = m_tabs->index() + (moved.x() < 0 ? 1 : -1);
                // A swipe past the first or last tab is dropped. The 3 has to follow the number of
                // tabs given to the TabController.
                if (next >= 0 && next < 3)
                    m_tabs->animateTo(next);
            }
        }
        return false;
    }

private:
    TabController* m_tabs;
    QPointF m_from;
    bool m_pressed = false;
};

} // namespace

MetaAdsMainScreen::MetaAdsMainScreen(MetaAdsController* controller, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("metaAdsMainScreen"));
    dtFillBackground(this, Qt::white);
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    column->addWidget(CustomAppBar::secondary(
        QStringLiteral("Meta Ads"), {}, [] { core::Navigator::instance().back(); }, true, this));
    m_tabs = new TabController(3, this);
    auto* bar = new AppTabBarCommonWidget(
        { QStringLiteral("  Dashboard  "), QStringLiteral("  Campaigns  "), QStringLiteral("  Platforms  ") },
        [](int) {}, m_tabs, this);
    bar->setObjectName(QStringLiteral("metaAdsTabBar"));
    column->addWidget(bar);
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("metaAdsViews"));
    m_views->addWidget(createMetaAdsAnalyticsTab(controller, m_views));
    // The page opens on the dashboard: the campaigns and the platforms are
    // built the first time their tab is picked.
    m_views->addWidget(new BuiltOnShow(
        [controller](QWidget* parent) { return createMetaAdsCampaignsTab(controller, parent); }, m_views));
    m_views->addWidget(new BuiltOnShow(
        [controller](QWidget* parent) { return createMetaAdsPlatformsTab(controller, parent); }, m_views));
    column->addWidget(m_views, 1);
    // The stack moves on the controller's signal alone, so bar and swipe take the same path.
    connect(m_tabs, &TabController::indexChanged, m_views, &QStackedWidget::setCurrentIndex);
    // The watcher is a child of the stack it filters and goes away with it.
    m_views->installEventFilter(new SwipeWatch(m_tabs, m_views));
}
