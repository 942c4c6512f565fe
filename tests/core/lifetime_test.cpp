/*
 * Checks that callbacks stop when the lifetime they were attached to ends, whether it is cut by
 * hand, destroyed, or ended along with a widget or controller. The tests change an observable
 * before and after that moment and compare what the callbacks recorded. They also cover the
 * awkward orders: a callback that cuts its own lifetime while a change is still being delivered,
 * an observable that goes before the lifetime, and an answer that arrives after the owner has
 * gone.
 */
#include "core/controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/one_shot.h"
#include "core/service_locator.h"

#include "../support/test_support.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using core::Lifetime;
using core::Rx;
using core::RxList;

namespace {

// A widget whose own destructor notifies the value it shows: its callback
// must not run, the lifetime being cut before the destructor runs.
class Shower : public QWidget {
public:
    // The value and the log are held by reference, so both must outlive the widget; its destructor
    // still writes to each.
    Shower(Rx<int>& value, QStringList& log)
        : m_value(value)
        , m_log(log)
    {
        // changes reports later changes only, so the starting value 1 does not appear in the log.
        value.changes(
            m_lifetime, [this](const int& v) { m_log << QStringLiteral("shown %1 by %2").arg(v).arg(m_name); });
    }
    ~Shower() override
    {
        m_log << (m_lifetime.isCut() ? QStringLiteral("cut first") : QStringLiteral("still live"));
        // With the subscription still live, this write would call back into a half-destroyed
        // widget and add "shown 99 by shower" to the log.
        m_value = 99;
    }

private:
    Rx<int>& m_value;
    QStringList& m_log;
    QString m_name = QStringLiteral("shower");
    // As the last member it is the first to be destroyed, though it is still usable in the
    // destructor's body, where isCut is read.
    core::Lifetime m_lifetime { this };
};

class LifetimeTest : public ::testing::Test {
protected:
    // The service locator is shared by the whole process, so state is reset on both sides of a
    // test to keep one from leaking into the next.
    void SetUp() override { testing_support::resetAppState(); }
    void TearDown() override { testing_support::resetAppState(); }
};

} // namespace

TEST_F(LifetimeTest, anOwnersLifetimeIsCutBeforeItsDestructorRuns)
{
    Rx<int> value(1);
    QStringList log;
    QPointer<Shower> w = new Shower(value, log);
    value = 2;
    // The deletion waits for the event loop, so it is flushEvents that destroys the widget.
    w->deleteLater();
    testing_support::flushEvents();
    EXPECT_FALSE(w);
    EXPECT_EQ(log, (QStringList { QStringLiteral("shown 2 by shower"), QStringLiteral("cut first") }));
    EXPECT_EQ(value.peek(), 99);
}

TEST_F(LifetimeTest, subscriptionsEndWithTheLifetimeAndOutliveNoObservable)
{
    QStringList seen;
    {
        Rx<QString> name(QStringLiteral("a"));
        auto lifetime = std::make_unique<Lifetime>();
        // Unlike changes, subscribe also delivers the current value at once, which is why "a" is
        // seen before "b".
        name.subscribe(*lifetime, [&](const QString& v) { seen << v; });
        name = QStringLiteral("b");
        lifetime.reset();
        name = QStringLiteral("c");

        // The other way round: the observable goes first, the lifetime later.
        Lifetime outliving;
        {
            RxList<int> list;
            list.changes(outliving, [&](const QList<int>&) { seen << QStringLiteral("list"); });
            list.append(1);
        }
        // The list is already destroyed here, so the cut has to cope with a subscription whose
        // observable no longer exists.
        outliving.cut();
    }
    EXPECT_EQ(seen, (QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("list") }));
}

TEST_F(LifetimeTest, firingIsSafeWhenACallbackFiresAgainOrCutsItsOwnLifetime)
{
    Rx<int> value(0);
    auto lifetime = std::make_unique<Lifetime>();
    QList<int> first;
    QList<int> second;
    value.changes(*lifetime, [&](const int& v) {
        first << v;
        if (v < 3)
            value = v + 1; // fires again from inside a callback
        else
            lifetime.reset(); // cuts, and destroys, the lifetime that holds this callback
    });
    value.changes(*lifetime, [&](const int& v) { second << v; });
    // Setting 1 runs the first callback, which sets 2, which sets 3, each nested in the one
    // before. The third call destroys the lifetime, so when the firings unwind the second callback
    // has lost its subscription, and the later 10 reaches no one.
    value = 1;
    value = 10;
    EXPECT_EQ(first, (QList<int> { 1, 2, 3 }));
    // Cut inside the innermost firing, before the later subscriber's turn in
    // any of the three: it never runs.
    EXPECT_TRUE(second.isEmpty());
    EXPECT_FALSE(lifetime);
}

TEST_F(LifetimeTest, aWatcherCutFromItsOwnUpdateStopsThere)
{
    Rx<int> counter(0);
    Lifetime lifetime;
    int runs = 0;
    // The watcher runs once on creation with 0, then for 1 and 2. The cut during the run for 2
    // means that 3 starts no fourth run.
    core::watch(lifetime, [&] {
        ++runs;
        if (counter.value() == 2)
            lifetime.cut();
    });
    counter = 1;
    counter = 2;
    counter = 3;
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(lifetime.isCut());
}

TEST_F(LifetimeTest, continuationsAndGuardsAnswerFalseOnceCutAndOutliveTheOwner)
{
    core::OneShot<int> answer;
    Lifetime::Guard guard;
    int delivered = 0;
    {
        Lifetime lifetime;
        guard = lifetime.guard();
        EXPECT_TRUE(guard);
        // The answer is passed as a parameter, so the coroutine keeps its own copy. A capture
        // would be lost with the temporary lambda while the task is still waiting.
        lifetime.then([](core::OneShot<int> a) -> QCoro::Task<int> { co_return co_await a.wait(); }(answer),
            [&](int v) { delivered = v; });
        auto late = lifetime.bind([&](int v) { delivered = v; });
        late(5);
        EXPECT_EQ(delivered, 5);
    }
    EXPECT_FALSE(guard); // the owner is gone, the token still answers
    // The awaited value comes after the lifetime has ended, so the continuation is dropped and the
    // 5 from the bound call stays.
    answer.complete(7);
    EXPECT_EQ(delivered, 5);

    Lifetime cut;
    cut.cut();
    int ran = 0;
    cut.add([&] { ++ran; }); // attached to a cut lifetime: runs at once, once
    cut.cut();
    EXPECT_EQ(ran, 1);
}

TEST_F(LifetimeTest, aControllersLifetimeIsCutWhenTheLocatorClosesIt)
{
    class Plain : public core::Controller { };
    auto& locator = core::ServiceLocator::instance();
    auto* c = locator.put(std::make_unique<Plain>());
    const auto guard = c->lifetime().guard();
    Rx<int> value(0);
    int calls = 0;
    value.changes(c->lifetime(), [&](const int&) { ++calls; });
    value = 1;
    locator.remove<Plain>();
    // The guard is read before any events are processed, so removal must cut the lifetime at once
    // and not leave it to a later deletion.
    EXPECT_FALSE(guard);
    value = 2;
    EXPECT_EQ(calls, 1);
    testing_support::flushEvents();
}
