/*
 * Checks how the navigator keeps its route stack, the pages in the host widget and the controllers
 * in the service locator in step. Opening a route runs its binding, which registers controllers or
 * claims ones already there, and a route that leaves gives up its claims. A controller goes when
 * the last route holding it has gone, unless it was registered as permanent. Controllers are
 * unregistered at once, but pages and controllers are deleted only when the event loop runs, so
 * several tests look both before and after flushEvents.
 */
#include "core/controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

#include "../support/test_support.h"

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <gtest/gtest.h>

using core::Navigator;
using core::ServiceLocator;
using namespace testing_support;

namespace {

// The locator finds controllers by type, so each role in these tests needs a class of its own,
// even an empty one.
class LoginCtl : public core::Controller { };
class HomeCtl : public core::Controller { };
class SharedCtl : public core::Controller { };
class LazyCtl : public core::Controller { };
class KeptCtl : public core::Controller { };

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The navigator and the locator are singletons, so whatever an earlier test left has to go
        // before the routes are set.
        resetAppState();
        auto& locator = ServiceLocator::instance();
        // Each route has a name, a function that builds its page and a binding that may be empty.
        // The bindings capture a local reference, but it refers to the singleton itself, so they
        // stay valid after SetUp returns.
        Navigator::instance().setRoutes({
            { QStringLiteral("/login"), [] { return new QWidget; },
                [&locator] {
                    locator.put(std::make_unique<LoginCtl>());
                    // Both /login and /step register this type, which lets a test hold one
                    // instance through two routes.
                    locator.put(std::make_unique<SharedCtl>());
                } },
            { QStringLiteral("/home"), [] { return new QWidget; },
                [&locator] {
                    locator.put(std::make_unique<HomeCtl>());
                    // This registers only a way to make the controller; the instance is created by
                    // the first find.
                    locator.lazyPut<LazyCtl>();
                } },
            { QStringLiteral("/step"), [] { return new QWidget; },
                [&locator] { locator.put(std::make_unique<SharedCtl>()); } },
            { QStringLiteral("/web-view"), [] { return new QWidget; }, {} },
            { QStringLiteral("/home-again"), [] { return new QWidget; }, [&locator] { locator.lazyPut<LazyCtl>(); } },
        });
        Navigator::instance().setHost(&host);
    }
    void TearDown() override
    {
        // The navigator outlives this fixture, so it must let go of the host before the member is
        // destroyed.
        Navigator::instance().setHost(nullptr);
        resetAppState();
    }
    QStackedWidget host;
};

} // namespace

TEST_F(NavigatorTest, routeControllersGoWithTheirRouteButPermanentOnesStay)
{
    auto& nav = Navigator::instance();
    auto& locator = ServiceLocator::instance();
    // Registered before any route is open, and as permanent, so offAll must leave it alone.
    QPointer<KeptCtl> kept = locator.putPermanent(std::make_unique<KeptCtl>());
    ASSERT_TRUE(nav.to(QStringLiteral("/login")));
    QPointer<LoginCtl> login = locator.find<LoginCtl>();
    ASSERT_TRUE(login);

    ASSERT_TRUE(nav.offAll(QStringLiteral("/home")));
    EXPECT_EQ(nav.stack(), QStringList { QStringLiteral("/home") });
    EXPECT_FALSE(locator.isRegistered<LoginCtl>());
    // The controller is closed as soon as its route goes, while the object itself lasts until
    // events are processed, so a pointer to it is still valid here.
    EXPECT_TRUE(login->isClosed());
    flushEvents();
    EXPECT_FALSE(login);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(locator.isRegistered<HomeCtl>());
}

TEST_F(NavigatorTest, lazyInstanceBelongsToTheRouteCurrentWhenItWasCreated)
{
    auto& nav = Navigator::instance();
    auto& locator = ServiceLocator::instance();
    nav.to(QStringLiteral("/home"));
    nav.to(QStringLiteral("/step"));
    QPointer<LazyCtl> lazy = locator.find<LazyCtl>(); // created while /step is on top
    ASSERT_TRUE(lazy);
    // The factory came from the binding of /home, but the instance was made under /step and so
    // leaves with it, although /home is still open.
    nav.back();
    EXPECT_FALSE(locator.isRegistered<LazyCtl>()); // gone with /step, factory included
    EXPECT_TRUE(locator.isRegistered<HomeCtl>());
}

TEST_F(NavigatorTest, aSharedControllerLivesUntilTheLastRouteThatClaimedItLeaves)
{
    auto& nav = Navigator::instance();
    auto& locator = ServiceLocator::instance();
    nav.to(QStringLiteral("/login"));
    auto* shared = locator.find<SharedCtl>();
    nav.to(QStringLiteral("/step")); // claims the registered one, does not replace it
    EXPECT_EQ(locator.find<SharedCtl>(), shared);
    // /step gives up its claim, but /login still holds one, so the instance stays.
    nav.back();
    EXPECT_EQ(locator.find<SharedCtl>(), shared);
    // This replaces /login, the last route with a claim, and /home makes none, so the controller
    // goes.
    nav.off(QStringLiteral("/home"));
    EXPECT_FALSE(locator.isRegistered<SharedCtl>());
}

// A route opened in place of one that made the instance its binding
// registers lazily (a sidebar entry chosen again) holds that same instance:
// the old route's going does not take it from under the new page.
TEST_F(NavigatorTest, aLazyRegistrationOfARegisteredTypeClaimsItForTheRouteBeingOpened)
{
    auto& nav = Navigator::instance();
    auto& locator = ServiceLocator::instance();
    nav.to(QStringLiteral("/home"));
    QPointer<LazyCtl> lazy = locator.find<LazyCtl>();
    ASSERT_TRUE(lazy);
    // The new route has to make its claim before /home gives up its own; in the other order the
    // instance would have no holder for a moment and be closed.
    nav.off(QStringLiteral("/home-again"));
    flushEvents();
    EXPECT_TRUE(lazy);
    EXPECT_EQ(locator.find<LazyCtl>(), lazy.data());
    EXPECT_FALSE(lazy->isClosed());
    // This route has no binding, so nothing takes over the claim and the controller goes with the
    // route it replaces.
    nav.off(QStringLiteral("/web-view"));
    flushEvents();
    EXPECT_FALSE(lazy);
    EXPECT_FALSE(locator.isRegistered<LazyCtl>());
}

TEST_F(NavigatorTest, offReplacesTopBackStopsAtTheRootAndUnknownNamesAreRefused)
{
    auto& nav = Navigator::instance();
    nav.to(QStringLiteral("/login"));
    nav.to(QStringLiteral("/step"));
    // Only the top route, /step, is replaced; /login stays beneath it as the root.
    nav.off(QStringLiteral("/home"));
    EXPECT_EQ(nav.stack(), (QStringList { QStringLiteral("/login"), QStringLiteral("/home") }));
    EXPECT_EQ(host.currentWidget(), nav.currentPage());
    EXPECT_TRUE(nav.back());
    // The root is never popped: back answers false and leaves /login in place, and the unknown
    // name below changes nothing either.
    EXPECT_FALSE(nav.back());
    EXPECT_FALSE(nav.to(QStringLiteral("/nowhere")));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/login"));
}

TEST_F(NavigatorTest, argumentsAndQueryParametersReachThePage)
{
    auto& nav = Navigator::instance();
    nav.to(QStringLiteral("/login"), QVariantMap { { QStringLiteral("email"), QStringLiteral("a@b.co") } });
    EXPECT_EQ(nav.argumentMap().value(QStringLiteral("email")).toString(), QStringLiteral("a@b.co"));
    // The query is split from the route name, and its values are decoded after that: %20 becomes a
    // space, %3A a colon and %2F a slash.
    nav.to(QStringLiteral("/web-view?title=Privacy%20Policy&url=https%3A%2F%2Fexample.com%2Fp"));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/web-view"));
    EXPECT_EQ(nav.parameters().value(QStringLiteral("title")), QStringLiteral("Privacy Policy"));
    EXPECT_EQ(nav.parameters().value(QStringLiteral("url")), QStringLiteral("https://example.com/p"));
}

TEST_F(NavigatorTest, removedPagesAreDeletedAfterTheEventLoopTurns)
{
    auto& nav = Navigator::instance();
    nav.to(QStringLiteral("/login"));
    QPointer<QWidget> page = nav.currentPage();
    nav.offAll(QStringLiteral("/home"));
    // The old page outlives the call that removed it, so code still running in one of its own
    // handlers does not lose the widget under it.
    EXPECT_TRUE(page);
    flushEvents();
    EXPECT_FALSE(page);
    EXPECT_EQ(host.count(), 1);
}

TEST_F(NavigatorTest, aPushedPageStandsAboveTheRouteUntilBackClosesAndDeletesIt)
{
    auto& nav = Navigator::instance();
    nav.to(QStringLiteral("/home"));
    QWidget* route = nav.currentPage();
    QPointer<QWidget> pushed = new QWidget;
    // A pushed page is a ready-made widget with no route or binding behind it. Its title takes the
    // place of a route name in the stack, and the navigator deletes the widget when back closes
    // it.
    nav.push(pushed, QStringLiteral("Sub page"));
    EXPECT_EQ(nav.currentPage(), pushed.data());
    EXPECT_EQ(host.currentWidget(), pushed.data());
    EXPECT_EQ(nav.stack(), (QStringList { QStringLiteral("/home"), QStringLiteral("Sub page") }));
    // What the route registered is still there while the page stands above it.
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<HomeCtl>());
    EXPECT_TRUE(nav.back());
    EXPECT_EQ(nav.currentPage(), route);
    EXPECT_EQ(host.currentWidget(), route);
    flushEvents();
    EXPECT_FALSE(pushed);
    // Closing the pushed page must not release the controllers of the route beneath it.
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<HomeCtl>());
}
