#include "pages/shell/desktop_home_screen.h"

#include "common_widgets/layout/box_layouts.h"
#include "controller/access/access_controller.h"
#include "controller/bottom_nav_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_sidebar.h"
#include "pages/shell/desktop_top_bar.h"
#include "pages/shell/home_tabs.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The home tabs: one screen per enabled tab, all alive at once.
class DtTabContent : public QStackedWidget {
public:
    explicit DtTabContent(QWidget* parent)
        : QStackedWidget(parent)
    {
        setObjectName(QStringLiteral("__home_tabs__"));
        core::watch(m_lifetime, [this] { rebuild(); });
    }

private:
    void rebuild()
    {
        auto* access = core::find<AccessController>();
        auto* bottom = core::find<BottomNavController>();
        const QStringList keys = hometabs::enabledTabs(access ? access->canViewDashboard() : false);
        const int selected = bottom ? bottom->selectedIndex.value() : 0;

        for (auto it = m_screens.begin(); it != m_screens.end();) {
            if (!keys.contains(it.key()) && it.value()) {
                removeWidget(it.value());
                it.value()->deleteLater();
                it = m_screens.erase(it);
            } else {
                ++it;
            }
        }
        for (int i = 0; i < keys.size(); ++i) {
            QPointer<QWidget>& screen = m_screens[keys[i]];
            if (!screen) {
                screen = hometabs::createScreen(keys[i]);
                screen->setObjectName(QStringLiteral("__tab_") + keys[i]);
            }
            if (indexOf(screen) != i) {
                removeWidget(screen);
                insertWidget(i, screen);
            }
        }
        setCurrentIndex(hometabs::visiblePosition(selected, int(keys.size())));
    }

    QHash<QString, QPointer<QWidget>> m_screens;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

// The content area: the home tabs, then one child per stack page.
class DesktopContent : public QStackedWidget {
public:
    DesktopContent(DesktopNavController* nav, QWidget* parent)
        : QStackedWidget(parent)
        , m_nav(nav)
    {
        setObjectName(QStringLiteral("desktopContent"));
        m_tabs = new DtTabContent(this);
        addWidget(m_tabs);
        core::watch(m_lifetime, [this] { rebuild(); });
    }

private:
    void rebuild()
    {
        if (!m_nav)
            return;
        const QList<QWidget*> pages = m_nav->stackPages();
        for (int i = count() - 1; i >= 1; --i) {
            QWidget* w = widget(i);
            if (!pages.contains(w))
                removeWidget(w);
        }
        for (int i = 0; i < pages.size(); ++i) {
            QWidget* page = pages[i];
            if (!page)
                continue;
            if (indexOf(page) != i + 1) {
                removeWidget(page);
                insertWidget(i + 1, page);
            }
        }
        setCurrentIndex(int(pages.size()));
    }

    QPointer<DesktopNavController> m_nav;
    DtTabContent* m_tabs = nullptr;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* createDesktopHomeScreen(QWidget* parent)
{
    auto& locator = core::ServiceLocator::instance();
    auto* nav = locator.find<DesktopNavController>();
    if (!nav)
        nav = locator.put(std::make_unique<DesktopNavController>());

    auto* shell = new QWidget(parent);
    shell->setObjectName(QStringLiteral("desktopHomeScreen"));
    shell->setAttribute(Qt::WA_StyledBackground);
    shell->setStyleSheet(
        QStringLiteral("#desktopHomeScreen { background: %1; }").arg(tokens::color(tokens::kShellBackground).name()));
    auto* row = box::row(shell, QMargins(0, 0, 0, 0), 0);
    row->addWidget(new DesktopSidebar(shell));
    auto* column = box::column(nullptr, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new DesktopTopBar(shell));
    column->addWidget(new DesktopContent(nav, shell), 1);
    row->addLayout(column, 1);
    return shell;
}
