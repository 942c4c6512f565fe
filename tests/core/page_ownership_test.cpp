#include "pages/shell/desktop_nav_controller.h"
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

class OwnedShellCtl : public core::Controller { };
class OwnedPageCtl : public core::Controller { };
class OwnedOtherPageCtl : public core::Controller { };
class OwnedKeptCtl : public core::Controller { };

// The shell as the application has it: the /home route's binding registers
// the shell's controllers and the page stack; pages are built with their
// bindings through the stack.
class PageOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAppState();
        Navigator::instance().setRoutes({
            { QStringLiteral("/home"), [] { return new QWidget; },
                [] {
                    core::put<OwnedShellCtl>();
                    core::put<DesktopNavController>();
                } },
            { QStringLiteral("/login"), [] { return new QWidget; }, {} },
        });
        Navigator::instance().setHost(&host);
        Navigator::instance().to(QStringLiteral("/home"));
        desk = core::find<DesktopNavController>();
    }
    void TearDown() override
    {
        Navigator::instance().setHost(nullptr);
        resetAppState();
    }

    // A page whose binding registers `T` (and claims the shell's controller).
    template <class T> static QWidget* pageWith()
    {
        return DesktopNavController::buildPage([] {
            core::put<T>();
            core::put<OwnedShellCtl>();
            return new QWidget;
        });
    }

    QStackedWidget host;
    QPointer<DesktopNavController> desk;
};

} // namespace

TEST_F(PageOwnershipTest, aPagesControllersAreClosedAndDeletedWhenItLeavesTheStack)
{
    ASSERT_TRUE(desk);
    QPointer<OwnedKeptCtl> kept = ServiceLocator::instance().putPermanent(std::make_unique<OwnedKeptCtl>());
    QPointer<OwnedShellCtl> shell = core::find<OwnedShellCtl>();
    desk->push(pageWith<OwnedPageCtl>(), QStringLiteral("A"));
    QPointer<OwnedPageCtl> page = core::find<OwnedPageCtl>();
    ASSERT_TRUE(page);
    desk->push(pageWith<OwnedOtherPageCtl>(), QStringLiteral("B"));
    QPointer<OwnedOtherPageCtl> other = core::find<OwnedOtherPageCtl>();

    desk->pop();
    EXPECT_FALSE(core::isRegistered<OwnedOtherPageCtl>());
    EXPECT_TRUE(other && other->isClosed()); // closed at once, deleted once the loop turns
    EXPECT_TRUE(core::isRegistered<OwnedPageCtl>());
    flushEvents();
    EXPECT_FALSE(other);

    // A new root replaces the stack: the page under it goes too; what the
    // /home route registered for the whole shell and permanent ones stay.
    desk->replace(pageWith<OwnedOtherPageCtl>(), QStringLiteral("Root"));
    flushEvents();
    EXPECT_FALSE(page);
    EXPECT_TRUE(core::isRegistered<OwnedOtherPageCtl>());
    EXPECT_TRUE(shell);
    EXPECT_TRUE(kept);
}

TEST_F(PageOwnershipTest, theSamePageKeptAsRootKeepsItsControllersAndLeavingTheShellEndsThem)
{
    QWidget* root = pageWith<OwnedPageCtl>();
    desk->replace(root, QStringLiteral("Root"));
    QPointer<OwnedPageCtl> page = core::find<OwnedPageCtl>();
    desk->replace(root, QStringLiteral("Root")); // the sidebar choosing the same section again
    flushEvents();
    EXPECT_TRUE(page);
    EXPECT_NE(DesktopNavController::ownerOf(root), 0u);

    // Signing out ends the /home route, its page stack, and every page's controllers.
    Navigator::instance().offAll(QStringLiteral("/login"));
    EXPECT_FALSE(core::isRegistered<OwnedPageCtl>());
    EXPECT_FALSE(core::isRegistered<OwnedShellCtl>());
    flushEvents();
    EXPECT_FALSE(page);
}

TEST_F(PageOwnershipTest, aPageBuiltButNeverShownReleasesWhatItsBindingRegistered)
{
    QWidget* page = pageWith<OwnedPageCtl>();
    QPointer<OwnedPageCtl> c = core::find<OwnedPageCtl>();
    ASSERT_TRUE(c);
    DesktopNavController::discardPage(page);
    EXPECT_FALSE(core::isRegistered<OwnedPageCtl>());
    flushEvents();
    EXPECT_FALSE(c);
    EXPECT_TRUE(core::isRegistered<OwnedShellCtl>());
}
