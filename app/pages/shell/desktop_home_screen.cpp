#include "pages/shell/desktop_home_screen.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "controller/access/access_controller.h"
#include "controller/bottom_nav_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_sidebar.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shell/desktop_top_bar.h"
#include "pages/shell/home_tabs.h"
#include "utils/design_tokens.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// Calls `then` once, from the event loop, after `widget` has next been
// painted; nothing if the widget goes first.
void afterNextPaint(QWidget* widget, std::function<void()> then)
{
    class Watch : public QObject {
    public:
        Watch(QWidget* widget, std::function<void()> then)
            : QObject(widget)
            , m_then(std::move(then))
        {
            widget->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched == parent()) {
                watched->removeEventFilter(this);
                // After the paint and the flush to the window, not inside them.
                QTimer::singleShot(0, parent(), std::move(m_then));
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_then;
    };
    new Watch(widget, std::move(then));
}

// One tab's place in the tab stack. Its screen is built inside it (not
// moved in, which would restyle the whole screen once more), in a step of
// its own: the tab shown first, then the others in their order. Shown
// before its turn (another tab chosen meanwhile), it asks to be built next.
class DtTabSlot : public QWidget {
public:
    DtTabSlot(const QString& key, std::function<void()> shownUnbuilt, QWidget* parent)
        : QWidget(parent)
        , m_key(key)
        , m_layout(box::column(this, QMargins(0, 0, 0, 0)))
        , m_shownUnbuilt(std::move(shownUnbuilt))
    {
        setObjectName(QStringLiteral("__tab_") + key);
    }

    bool isBuilt() const { return m_screen; }
    QWidget* screen() const { return m_screen; }
    void build()
    {
        if (m_screen)
            return;
        m_screen = hometabs::createScreen(m_key, this);
        m_layout->addWidget(m_screen);
        if (isVisible())
            m_screen->show();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!m_screen)
            m_shownUnbuilt();
    }

private:
    QString m_key;
    QVBoxLayout* m_layout;
    std::function<void()> m_shownUnbuilt;
    QPointer<QWidget> m_screen;
};

// The home tabs: one screen per enabled tab, all alive once the home is
// built. In a window that is shown, the screens are built one a step, the
// tab shown first, each step once the event loop has nothing else to do,
// so that the shell paints before the first screen is built and no single
// step keeps the loop long. The step after the shown tab's waits for that
// screen's first paint: its build and its paint never share a step with
// another screen's build.
class DtTabContent : public QStackedWidget {
public:
    explicit DtTabContent(QWidget* parent)
        : QStackedWidget(parent)
    {
        setObjectName(QStringLiteral("__home_tabs__"));
        core::watch(m_lifetime, [this] { rebuild(); });
    }

protected:
    // A home built before its window showed loads ahead once it shows.
    void showEvent(QShowEvent* event) override
    {
        QStackedWidget::showEvent(event);
        bool built = true;
        for (int i = 0; i < count() && built; ++i)
            built = static_cast<DtTabSlot*>(widget(i))->isBuilt();
        if (built)
            loadAheadLater(0);
    }

private:
    void buildNextLater()
    {
        if (m_buildQueued)
            return;
        m_buildQueued = true;
        // A timer, not a queued call: timers wait while events are queued, so
        // each step comes once the answers and paints before it are done.
        QTimer::singleShot(1, this, [this] {
            m_buildQueued = false;
            QList<DtTabSlot*> order { static_cast<DtTabSlot*>(currentWidget()) };
            for (int i = 0; i < count(); ++i)
                order << static_cast<DtTabSlot*>(widget(i));
            for (DtTabSlot* slot : order) {
                if (slot && !slot->isBuilt()) {
                    asHome([slot] { slot->build(); });
                    // A window not on the screen (minimised) paints nothing to wait for.
                    const QWindow* shown = window()->windowHandle();
                    if (slot->isVisible() && shown && shown->isExposed())
                        afterNextPaint(slot->screen(), [this] { buildNextLater(); });
                    else
                        buildNextLater();
                    return;
                }
            }
            loadAheadLater(0);
        });
    }

    // Every screen built: the hidden workspaces' first pages, one a step,
    // so that a tab opened from the sidebar shows its rows at once; then,
    // once for this home, the lists of the pages opened on the stack that
    // load ahead (the companies page).
    void loadAheadLater(int from)
    {
        QTimer::singleShot(1, this, [this, from] {
            for (int i = from; i < count(); ++i) {
                auto* page = qobject_cast<DtWorkspacePage*>(static_cast<DtTabSlot*>(widget(i))->screen());
                if (page && !page->isVisible()) {
                    asHome([page] { page->loadAhead(); });
                    loadAheadLater(i + 1);
                    return;
                }
            }
            if (!std::exchange(m_pagesPreparedAhead, true))
                desktoppages::prepareAhead(this);
        });
    }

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
            QPointer<DtTabSlot>& screen = m_screens[keys[i]];
            if (!screen)
                screen = new DtTabSlot(
                    keys[i], [this] { buildNextLater(); }, this);
            if (indexOf(screen) != i) {
                removeWidget(screen);
                insertWidget(i, screen);
            }
        }
        setCurrentIndex(hometabs::visiblePosition(selected, int(keys.size())));
        // Off screen (a home built without a window to show it in) there is
        // nothing to paint in between: every screen is built at once.
        if (!window()->isVisible()) {
            asHome([this] {
                for (int i = 0; i < count(); ++i)
                    static_cast<DtTabSlot*>(widget(i))->build();
            });
            return;
        }
        buildNextLater();
    }

    // The screens are built a step at a time, by when another route may be
    // on top: what they register belongs to the route the home was opened
    // for, not to that one, and stays when it closes.
    void asHome(const std::function<void()>& step)
    {
        core::OwnerScope scope(m_owner);
        step();
    }

    QHash<QString, QPointer<DtTabSlot>> m_screens;
    bool m_buildQueued = false;
    bool m_pagesPreparedAhead = false;
    const quint64 m_owner = core::ServiceLocator::instance().currentRoute();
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
        if (m_nav)
            m_nav->setPageHost(this);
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

// The shell's root, filled with the shell's background. Painted rather than
// given a style sheet of its own: a widget's own sheet makes each widget
// below it match that sheet too on every restyle.
class DesktopShell : public QWidget {
public:
    explicit DesktopShell(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("desktopHomeScreen"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), tokens::color(tokens::kShellBackground));
    }
};

} // namespace

void prepareDesktopHomeScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    DesktopSidebar::prepareFirstPaint(ratio);
    DesktopTopBar::prepareFirstPaint(ratio);
    hometabs::prepareScreens();
}

QWidget* createDesktopHomeScreen(QWidget* parent)
{
    auto& locator = core::ServiceLocator::instance();
    auto* nav = locator.find<DesktopNavController>();
    if (!nav)
        nav = locator.put(std::make_unique<DesktopNavController>());

    auto* shell = new DesktopShell(parent);
    auto* row = box::row(shell, QMargins(0, 0, 0, 0), 0);
    row->addWidget(new DesktopSidebar(shell));
    auto* column = box::column(nullptr, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new DesktopTopBar(shell));
    column->addWidget(new DesktopContent(nav, shell), 1);
    row->addLayout(column, 1);
    return shell;
}
