#include "controller/desktop_nav_controller.h"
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

class ShellCtl : public core::Controller { };
class PageCtl : public core::Controller { };
class OtherPageCtl : public core::Controller { };
class KeptCtl : public core::Controller { };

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
                    core::put<ShellCtl>();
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
            core::put<ShellCtl>();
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
    QPointer<KeptCtl> kept = ServiceLocator::instance().putPermanent(std::make_unique<KeptCtl>());
    QPointer<ShellCtl> shell = core::find<ShellCtl>();
    desk->push(pageWith<PageCtl>(), QStringLiteral("A"));
    QPointer<PageCtl> page = core::find<PageCtl>();
    ASSERT_TRUE(page);
    desk->push(pageWith<OtherPageCtl>(), QStringLiteral("B"));
    QPointer<OtherPageCtl> other = core::find<OtherPageCtl>();

    desk->pop();
    EXPECT_FALSE(core::isRegistered<OtherPageCtl>());
    EXPECT_TRUE(other && other->isClosed()); // closed at once, deleted once the loop turns
    EXPECT_TRUE(core::isRegistered<PageCtl>());
    flushEvents();
    EXPECT_FALSE(other);

    // A new root replaces the stack: the page under it goes too; what the
    // /home route registered for the whole shell and permanent ones stay.
    desk->replace(pageWith<OtherPageCtl>(), QStringLiteral("Root"));
    flushEvents();
    EXPECT_FALSE(page);
    EXPECT_TRUE(core::isRegistered<OtherPageCtl>());
    EXPECT_TRUE(shell);
    EXPECT_TRUE(kept);
}

TEST_F(PageOwnershipTest, theSamePageKeptAsRootKeepsItsControllersAndLeavingTheShellEndsThem)
{
    QWidget* root = pageWith<PageCtl>();
    desk->replace(root, QStringLiteral("Root"));
    QPointer<PageCtl> page = core::find<PageCtl>();
    desk->replace(root, QStringLiteral("Root")); // the sidebar choosing the same section again
    flushEvents();
    EXPECT_TRUE(page);
    EXPECT_EQ(DesktopNavController::ownerOf(root) != 0, true);

    // Signing out ends the /home route, its page stack, and every page's controllers.
    Navigator::instance().offAll(QStringLiteral("/login"));
    EXPECT_FALSE(core::isRegistered<PageCtl>());
    EXPECT_FALSE(core::isRegistered<ShellCtl>());
    flushEvents();
    EXPECT_FALSE(page);
}

TEST_F(PageOwnershipTest, aPageBuiltButNeverShownReleasesWhatItsBindingRegistered)
{
    QWidget* page = pageWith<PageCtl>();
    QPointer<PageCtl> c = core::find<PageCtl>();
    ASSERT_TRUE(c);
    DesktopNavController::discardPage(page);
    EXPECT_FALSE(core::isRegistered<PageCtl>());
    flushEvents();
    EXPECT_FALSE(c);
    EXPECT_TRUE(core::isRegistered<ShellCtl>());
}
