/*
 * Exercises registration, lazy creation, tags and removal on the one `ServiceLocator` instance
 * that the whole process shares. The test controllers write their lifecycle hooks to a common log,
 * `g_events`, so a test can compare which hooks ran and in what order. Because locator and log
 * outlive a single test, the fixture resets both. Tests flush the event loop before they check the
 * ready hook or a deletion.
 */
#include "core/controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

#include "../support/test_support.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using core::ServiceLocator;
using namespace testing_support;

namespace {

struct Events {
    QStringList log;
};
Events g_events;

class TrackedController : public core::Controller {
public:
    // The name tells instances of the same type apart in the log.
    explicit TrackedController(QString name = QStringLiteral("tracked"))
        : m_name(std::move(name))
    {
    }
    QString m_name;

protected:
    void onInit() override { g_events.log << m_name + QStringLiteral(":init"); }
    void onReady() override { g_events.log << m_name + QStringLiteral(":ready"); }
    void onClose() override { g_events.log << m_name + QStringLiteral(":close"); }
};

class OtherController : public TrackedController {
public:
    OtherController()
        : TrackedController(QStringLiteral("other"))
    {
    }
};

struct PlainService {
    int value = 7;
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAppState();
        // Cleared after the reset, so that hooks run by the reset itself do not show up in the
        // test's log.
        g_events.log.clear();
    }
    void TearDown() override { resetAppState(); }
};

} // namespace

TEST_F(ServiceLocatorTest, putStartsTheControllerAndALaterPutNeverReplacesIt)
{
    auto& locator = ServiceLocator::instance();
    auto* first = locator.put(std::make_unique<TrackedController>(QStringLiteral("a")));
    // The locator hands back the registered "a" and "b" is not started: the log below has no
    // "b:init".
    auto* second = locator.put(std::make_unique<TrackedController>(QStringLiteral("b")));
    EXPECT_EQ(first, second);
    EXPECT_EQ(locator.find<TrackedController>(), first);
    flushEvents();
    EXPECT_EQ(g_events.log, (QStringList { QStringLiteral("a:init"), QStringLiteral("a:ready") }));
}

TEST_F(ServiceLocatorTest, lazyPutCreatesAtFirstFindOnlyOnce)
{
    auto& locator = ServiceLocator::instance();
    int made = 0;
    // The factory runs inside the first `find`. Until then the type counts as registered but not
    // as prepared.
    locator.lazyPut<PlainService>([&] {
        ++made;
        return std::make_unique<PlainService>();
    });
    EXPECT_TRUE(locator.isRegistered<PlainService>());
    EXPECT_FALSE(locator.isPrepared<PlainService>());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(locator.find<PlainService>()->value, 7);
    locator.find<PlainService>();
    EXPECT_EQ(made, 1);
    // Looking up a type nobody registered gives null.
    EXPECT_EQ(locator.find<OtherController>(), nullptr);
}

TEST_F(ServiceLocatorTest, tagsKeepSeparateInstancesAndRemoveSparesPermanentOnes)
{
    auto& locator = ServiceLocator::instance();
    auto* a = locator.put(std::make_unique<PlainService>(), { QStringLiteral("a") });
    auto* b = locator.put(std::make_unique<PlainService>(), { QStringLiteral("b") });
    EXPECT_NE(a, b);
    locator.putPermanent(std::make_unique<TrackedController>());
    // A permanent instance is refused with false and stays registered; the second argument, true,
    // is what forces its removal below.
    EXPECT_FALSE(locator.remove<TrackedController>());
    EXPECT_TRUE(locator.isRegistered<TrackedController>());
    EXPECT_TRUE(locator.remove<TrackedController>({}, true));
    EXPECT_TRUE(g_events.log.contains(QStringLiteral("tracked:close")));
    // Removing one tag leaves the instance under the other in place.
    EXPECT_TRUE(locator.remove<PlainService>(QStringLiteral("a")));
    EXPECT_FALSE(locator.isRegistered<PlainService>(QStringLiteral("a")));
    EXPECT_TRUE(locator.isRegistered<PlainService>(QStringLiteral("b")));
}

TEST_F(ServiceLocatorTest, removedControllerIsClosedAtOnceAndDeletedAfterTheEventLoopTurns)
{
    auto& locator = ServiceLocator::instance();
    // A QPointer turns null when its object is deleted, which lets the test tell closed from
    // deleted.
    QPointer<TrackedController> c = locator.put(std::make_unique<TrackedController>());
    locator.remove<TrackedController>();
    EXPECT_TRUE(c); // still alive for the slot that removed it
    EXPECT_TRUE(c->isClosed());
    flushEvents();
    EXPECT_FALSE(c);
}
