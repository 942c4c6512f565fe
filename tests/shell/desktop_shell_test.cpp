#include "controller/access/access_controller.h"
#include "controller/bottom_nav_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shell/home_screen.h"
#include "pages/shell/home_tabs.h"
#include "service/api_service.h"

#include "../support/test_support.h"

#include <QChildEvent>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace testing_support;

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAppState();
        core::Navigator::instance().setRoutes({ { QStringLiteral("/home"), [] { return createHomeScreen(); }, {} } });
    }
    void TearDown() override { resetAppState(); }

    QStackedWidget* content() { return shell()->findChild<QStackedWidget*>(QStringLiteral("desktopContent")); }
    QStackedWidget* tabs() { return shell()->findChild<QStackedWidget*>(QStringLiteral("__home_tabs__")); }
    QWidget* shell() { return core::Navigator::instance().currentPage(); }
    QString topBarTitle() { return shell()->findChild<QLabel*>(QStringLiteral("desktopTopBarTitle"))->text(); }
};

TEST(HomeTabs, enabledTabsAndClampedPosition)
{
    EXPECT_EQ(hometabs::enabledTabs(true), hometabs::kAllKeys);
    EXPECT_EQ(hometabs::enabledTabs(false),
        (QStringList {
            QStringLiteral("contacts"), QStringLiteral("tasks"), QStringLiteral("leads"), QStringLiteral("deals") }));
    EXPECT_EQ(hometabs::visiblePosition(4, 4), 3);
    EXPECT_EQ(hometabs::visiblePosition(-2, 5), 0);
    EXPECT_EQ(hometabs::visiblePosition(2, 5), 2);
}

TEST_F(DesktopShellTest, homeScreenRegistersWhatIsMissingOnceAndShowsTheRolesTabs)
{
    core::Navigator::instance().to(QStringLiteral("/home"));
    auto& locator = core::ServiceLocator::instance();
    EXPECT_TRUE(locator.isPrepared<ApiService>());
    EXPECT_TRUE(locator.isPrepared<AccessController>());
    EXPECT_TRUE(locator.isPrepared<BottomNavController>());
    EXPECT_TRUE(locator.isPrepared<DashboardController>());
    EXPECT_TRUE(locator.isPrepared<DesktopNavController>());
    auto* access = locator.find<AccessController>();
    auto* before = locator.find<BottomNavController>();
    createHomeScreen()->deleteLater();
    EXPECT_EQ(locator.find<BottomNavController>(), before);

    // A partner: four tabs, Contacts first; the index is clamped.
    ASSERT_EQ(tabs()->count(), 4);
    EXPECT_EQ(tabs()->currentWidget()->objectName(), QStringLiteral("__tab_contacts"));
    before->changePage(9);
    EXPECT_EQ(tabs()->currentWidget()->objectName(), QStringLiteral("__tab_deals"));
    EXPECT_EQ(topBarTitle(), QStringLiteral("Deals Management"));

    // The dashboard appears for an admin, and the kept screens stay the same objects.
    QPointer<QWidget> contacts = tabs()->widget(0);
    access->currentRole = UserRole::admin;
    before->changePage(0);
    ASSERT_EQ(tabs()->count(), 5);
    EXPECT_EQ(tabs()->currentWidget()->objectName(), QStringLiteral("__tab_dashboard"));
    EXPECT_EQ(tabs()->widget(1), contacts.data());
}

TEST_F(DesktopShellTest, pageStackPushReplacePopAndClose)
{
    core::Navigator::instance().to(QStringLiteral("/home"));
    auto* nav = core::find<DesktopNavController>();
    EXPECT_FALSE(nav->canPop());
    EXPECT_EQ(nav->pageTitleValue(), QString());
    nav->pop(); // harmless on an empty stack

    QPointer<QWidget> campaigns = new QWidget;
    nav->replace(campaigns, QStringLiteral("Campaigns"));
    EXPECT_FALSE(nav->canPop());
    EXPECT_EQ(content()->currentWidget(), campaigns.data());
    EXPECT_EQ(topBarTitle(), QStringLiteral("Campaigns"));

    QPointer<QWidget> detail = new QWidget;
    nav->push(detail, QStringLiteral("Campaign"));
    EXPECT_TRUE(nav->canPop());
    EXPECT_EQ(content()->currentWidget(), detail.data());

    // The same root again: it keeps its state, the page above it goes.
    nav->replace(campaigns, QStringLiteral("Campaigns"));
    flushEvents();
    EXPECT_TRUE(campaigns);
    EXPECT_FALSE(detail);
    EXPECT_EQ(nav->entries.peek().size(), 1);

    nav->pop(); // a root entry pops back to the home tabs
    flushEvents();
    EXPECT_FALSE(campaigns);
    EXPECT_EQ(content()->currentWidget(), tabs());

    QPointer<QWidget> pushed = new QWidget;
    nav->push(pushed, QStringLiteral("Detail"));
    EXPECT_TRUE(nav->canPop()); // pushed on an empty stack: poppable
    nav->closePage();
    flushEvents();
    EXPECT_FALSE(pushed);
    EXPECT_FALSE(nav->hasActivePage());
}

TEST_F(DesktopShellTest, aNewShellAfterSignInStartsWithAnEmptyStack)
{
    auto& navigator = core::Navigator::instance();
    navigator.setRoutes({ { QStringLiteral("/home"), [] { return createHomeScreen(); }, {} },
        { QStringLiteral("/login"), [] { return new QWidget; }, {} } });
    navigator.to(QStringLiteral("/home"));
    QPointer<QWidget> page = new QWidget;
    core::find<DesktopNavController>()->push(page, QStringLiteral("Detail"));
    navigator.offAll(QStringLiteral("/login"));
    flushEvents();
    EXPECT_FALSE(page);
    EXPECT_FALSE(core::isRegistered<DesktopNavController>());
    navigator.offAll(QStringLiteral("/home"));
    EXPECT_FALSE(core::find<DesktopNavController>()->hasActivePage());
}

namespace {

// Records, in order, which of the watched slots got its screen ("built
// <slot>") and when that screen was first painted ("painted <slot>").
class BuildAndPaintOrder : public QObject {
public:
    QStringList log;
    int built() const { return int(log.filter(QStringLiteral("built ")).size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && !m_screens.contains(watched)) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !m_screens.contains(child)) {
                m_screens.insert(child, watched->objectName());
                log << QStringLiteral("built ") + watched->objectName();
                child->installEventFilter(this);
            }
        } else if (event->type() == QEvent::Paint && m_screens.contains(watched)) {
            const QString entry = QStringLiteral("painted ") + m_screens.value(watched);
            if (!log.contains(entry))
                log << entry;
        }
        return false;
    }

private:
    QHash<QObject*, QString> m_screens;
};

} // namespace

// Opened in a shown window, the shell is built inside the route host (not
// moved in after), and its tab screens one a step of the event loop, the tab
// shown first; the next screen is built only once the shown one has been
// painted; once the steps are done every tab has its screen.
TEST_F(DesktopShellTest, inAShownWindowTheTabScreensComeAStepEachTheShownTabFirst)
{
    QStackedWidget host;
    host.resize(1280, 800);
    host.show();
    auto& navigator = core::Navigator::instance();
    navigator.setHost(&host);
    navigator.to(QStringLiteral("/home"));
    ASSERT_TRUE(shell());
    EXPECT_EQ(shell()->parentWidget(), &host);
    ASSERT_EQ(tabs()->count(), 4);

    BuildAndPaintOrder steps;
    for (int i = 0; i < tabs()->count(); ++i) {
        QWidget* slot = tabs()->widget(i);
        // Nothing is built before the event loop runs.
        EXPECT_TRUE(slot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) << i;
        slot->installEventFilter(&steps);
    }
    const QString shown = tabs()->currentWidget()->objectName();
    ASSERT_TRUE(spinUntil([&] { return steps.built() == tabs()->count(); }))
        << steps.log.join(QStringLiteral(", ")).toStdString();
    ASSERT_GE(steps.log.size(), 2);
    EXPECT_EQ(steps.log[0], QStringLiteral("built ") + shown);
    EXPECT_EQ(steps.log[1], QStringLiteral("painted ") + shown) << steps.log.join(QStringLiteral(", ")).toStdString();
    for (int i = 0; i < tabs()->count(); ++i)
        EXPECT_EQ(tabs()->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1) << i;

    navigator.clear();
    navigator.setHost(nullptr);
}
