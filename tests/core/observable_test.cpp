/*
 * Counts callback runs or records the values seen, to pin down when `Rx` and `RxList` notify, when
 * `core::watch` reruns and what `core::WatchHold` puts off. Changes are delivered inside the
 * assigning statement, so expectations follow directly without an event loop turn. A `changes()`
 * or `subscribe()` callback hangs on one value, while a watch depends on whatever its last run
 * read through `value()`. A hold delays watch reruns to the end of the outermost hold and leaves
 * subscriptions immediate. Callbacks are bound to a QObject's lifetime, and destroying that object
 * is how several tests stop them.
 */
#include "core/observable.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using core::Rx;
using core::RxList;

TEST(Observable, equalAssignmentNotifiesNoOneButRefreshAlwaysDoes)
{
    Rx<int> value(3);
    QObject owner;
    int calls = 0;
    value.changes(core::lifetimeOf(&owner), [&](const int&) { ++calls; });
    value = 3;
    // Zero here covers two things: the equal assignment was silent, and `changes()` did not
    // deliver the current value when it was connected.
    EXPECT_EQ(calls, 0);
    value = 4;
    EXPECT_EQ(calls, 1);
    value.refresh();
    EXPECT_EQ(calls, 2);
}

TEST(Observable, subscribeDeliversCurrentThenChangesAndStopsWithItsOwner)
{
    Rx<QString> name(QStringLiteral("a"));
    QStringList seen;
    auto owner = std::make_unique<QObject>();
    // Unlike `changes()`, this calls back at once with "a", before anything is assigned.
    name.subscribe(core::lifetimeOf(owner.get()), [&](const QString& v) { seen << v; });
    name = QStringLiteral("b");
    owner.reset();
    name = QStringLiteral("c");
    EXPECT_EQ(seen, (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
}

TEST(Observable, listMutationsNotifyAndEqualAssignDoesNot)
{
    RxList<int> list;
    QObject owner;
    int calls = 0;
    list.changes(core::lifetimeOf(&owner), [&](const QList<int>&) { ++calls; });
    list.append(1);
    list.append(QList<int> { 2, 3 });
    list.assign({ 1, 2, 3 });
    // Two appends give two calls, though the second added two items. The equal `assign` added
    // none.
    EXPECT_EQ(calls, 2);
    // A `removeIf` that matches nothing returns 0 and stays silent.
    EXPECT_EQ(list.removeIf([](int v) { return v > 5; }), 0);
    EXPECT_EQ(calls, 2);
    list.removeAt(0);
    list.clear();
    list.clear();
    // `removeAt` and the first `clear` bring the count from 2 to 4; clearing the already empty
    // list adds nothing.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(list.isEmpty());
}

TEST(Observable, reentrantFiringAndSelfDisconnectAreSafe)
{
    Rx<int> value(0);
    QObject owner;
    QList<int> seen;
    QMetaObject::Connection self;
    // `self` is captured by reference because it gets its value only after `changes()` returns,
    // which works as the callback does not run on connecting. Assigning 1 records 1 and sets 2,
    // the nested call records 2 and sets 3, and the innermost one records 3 and disconnects, so
    // the later 10 reaches nobody.
    self = value.changes(core::lifetimeOf(&owner), [&](const int& v) {
        seen << v;
        if (v < 3)
            value = v + 1; // fires again from inside a callback
        else
            QObject::disconnect(self);
    });
    value = 1;
    value = 10;
    EXPECT_EQ(seen, (QList<int> { 1, 2, 3 }));
}

TEST(Watch, rerunsWhenAReadValueChangesAndTracksDependenciesAnew)
{
    Rx<bool> useFirst(true);
    Rx<int> first(1);
    Rx<int> second(100);
    QObject owner;
    QList<int> shown;
    // The conditional reads just one of the two numbers, so the dependencies differ from run to
    // run. The first run shows 1, `first = 2` shows 2, switching `useFirst` off shows 200, and
    // from then on only `second` matters, which gives 300.
    core::watch(core::lifetimeOf(&owner), [&] { shown << (useFirst.value() ? first.value() : second.value()); });
    first = 2;
    second = 200; // not read yet: no rerun
    useFirst = false;
    first = 3; // no longer read: no rerun
    second = 300;
    EXPECT_EQ(shown, (QList<int> { 1, 2, 200, 300 }));
}

TEST(Watch, stopsWhenItsOwnerDiesAndNeverRecursesIntoItself)
{
    Rx<int> counter(0);
    int runs = 0;
    {
        // The inner scope ends the owner while `counter` lives on, so the assignment of 5 below
        // has a value to change but no watch left to run.
        QObject owner;
        core::watch(core::lifetimeOf(&owner), [&] {
            ++runs;
            if (counter.value() == 1)
                counter = 2; // a change made by the update runs it once more, not recursively
        });
        counter = 1;
        // Run one sees 0, run two sees 1 and sets 2, run three sees 2 and changes nothing.
        EXPECT_EQ(runs, 3);
        EXPECT_EQ(counter.peek(), 2);
    }
    counter = 5;
    EXPECT_EQ(runs, 3);
}

TEST(Watch, peekDoesNotRegisterADependency)
{
    Rx<int> a(1);
    QObject owner;
    int runs = 0;
    core::watch(core::lifetimeOf(&owner), [&] {
        ++runs;
        (void)a.peek();
    });
    a = 2;
    EXPECT_EQ(runs, 1);
}

// What a list bound through `watch` to the fields one answer sets sees: with
// a hold, one run from the finished state; without, one run per field.
TEST(WatchHold, anUpdateReadingSeveralFieldsSetInOneHoldRunsOnceFromTheFinishedState)
{
    struct Case {
        const char* name;
        bool held;
        QList<QString> runs; // what each run saw after the first
    };
    const Case cases[] = {
        { "held", true, { QStringLiteral("3 rows, count 30, more, idle") } },
        { "not held", false,
            { QStringLiteral("3 rows, count 0, less, busy"), QStringLiteral("3 rows, count 30, less, busy"),
                QStringLiteral("3 rows, count 30, more, busy"), QStringLiteral("3 rows, count 30, more, idle") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RxList<int> rows;
        Rx<qint64> count(0);
        Rx<bool> more(false);
        Rx<bool> busy(true);
        QObject owner;
        QList<QString> seen;
        core::watch(core::lifetimeOf(&owner), [&] {
            // All four fields are read in every run, so a change to any one of them calls for a
            // rerun. `rows.size()` registers a dependency just as `value()` does.
            seen << QStringLiteral("%1 rows, count %2, %3, %4")
                        .arg(rows.size())
                        .arg(count.value())
                        .arg(more.value() ? u"more" : u"less", busy.value() ? u"busy" : u"idle");
        });
        // Drops the line from the watch's immediate first run, which showed the initial state.
        seen.clear();
        {
            // The optional lets both cases share one block: when engaged, the hold is destroyed at
            // the closing brace, and the delayed run happens there, before `seen` is compared.
            std::optional<core::WatchHold> hold;
            if (c.held)
                hold.emplace();
            rows.append(QList<int> { 1, 2, 3 });
            count = 30;
            more = true;
            busy = false;
            if (c.held)
                EXPECT_TRUE(seen.isEmpty()) << "ran inside the hold";
        }
        EXPECT_EQ(seen, c.runs);
    }
}

TEST(WatchHold, nestedHoldsRunOnceAtTheOutermostEndAndOnlyWhatChanged)
{
    Rx<int> a(0);
    Rx<int> b(0);
    QObject owner;
    int runsA = 0;
    int runsB = 0;
    core::watch(core::lifetimeOf(&owner), [&] {
        (void)a.value();
        ++runsA;
    });
    core::watch(core::lifetimeOf(&owner), [&] {
        (void)b.value();
        ++runsB;
    });
    {
        core::WatchHold outer;
        a = 1;
        {
            core::WatchHold inner;
            a = 2;
        }
        // Still 1 from the first run: the inner hold ends while `outer` is alive, so nothing is
        // released yet.
        EXPECT_EQ(runsA, 1) << "ran at the inner hold's end";
        a = 3;
    }
    // Three assignments under the hold add a single run.
    EXPECT_EQ(runsA, 2);
    EXPECT_EQ(runsB, 1) << "b did not change";
    a = 4; // no hold: at once again
    EXPECT_EQ(runsA, 3);
}

TEST(WatchHold, subscriptionsStillFireAtEveryChangeAndANewWatchRunsAtOnce)
{
    Rx<int> value(0);
    QObject owner;
    QList<int> changes;
    value.changes(core::lifetimeOf(&owner), [&](const int& v) { changes << v; });
    int runs = 0;
    {
        core::WatchHold hold;
        value = 1;
        value = 2;
        core::watch(core::lifetimeOf(&owner), [&] {
            (void)value.value();
            ++runs;
        });
        // The first run is not held back, since it is what finds out the dependencies. The change
        // to 3 is held, and brings `runs` to 2 once the block ends.
        EXPECT_EQ(runs, 1);
        value = 3;
        EXPECT_EQ(runs, 1);
    }
    EXPECT_EQ(changes, (QList<int> { 1, 2, 3 }));
    EXPECT_EQ(runs, 2);
}

// A held update whose owner goes before the hold ends, by itself or from an
// update run before it at the end, never runs (nor touches freed memory).
TEST(WatchHold, anUpdateStoppedWhileHeldDoesNotRun)
{
    struct Case {
        const char* name;
        bool stopInsideTheHold; // else the first held update stops the second
    };
    for (const Case c :
        { Case { "stopped inside the hold", true }, Case { "stopped by an earlier held update", false } }) {
        SCOPED_TRACE(c.name);
        Rx<int> value(0);
        auto doomed = std::make_unique<QObject>();
        QObject keeper;
        int keeperRuns = 0;
        int doomedRuns = 0;
        // This watch is created before the doomed one, and the second case relies on held updates
        // running in that order: the keeper's rerun destroys `doomed` while the other update is
        // still waiting.
        core::watch(core::lifetimeOf(&keeper), [&] {
            ++keeperRuns;
            // The test for 1 keeps the first run, which sees 0, from destroying `doomed` before
            // its own watch is set up.
            if (value.value() == 1 && !c.stopInsideTheHold)
                doomed.reset();
        });
        core::watch(core::lifetimeOf(doomed.get()), [&] {
            (void)value.value();
            ++doomedRuns;
        });
        {
            core::WatchHold hold;
            value = 1;
            if (c.stopInsideTheHold)
                doomed.reset();
        }
        EXPECT_EQ(keeperRuns, 2);
        // Just the first run, from before the hold, in both cases.
        EXPECT_EQ(doomedRuns, 1);
        EXPECT_EQ(doomed, nullptr);
    }
}

// An update run at the hold's end that changes what another reads runs that
// one at once, and one that changes its own reads runs once more, as ever.
TEST(WatchHold, changesMadeByHeldUpdatesFollowTheUsualRules)
{
    Rx<int> source(0);
    Rx<int> derived(0);
    QObject owner;
    QList<int> shown;
    // At the hold's end this sees 1, sets `source` to 2 and `derived` to 10, then runs again with
    // 2 and sets `derived` to 20.
    core::watch(core::lifetimeOf(&owner), [&] {
        const int s = source.value();
        if (s % 2 == 1)
            source = s + 1; // its own read: once more, not recursively
        derived = s * 10;
    });
    core::watch(core::lifetimeOf(&owner), [&] { shown << derived.value(); });
    shown.clear();
    {
        core::WatchHold hold;
        source = 1;
    }
    EXPECT_EQ(source.peek(), 2);
    // Only the last value is fixed, so an intermediate 10 is allowed. The 0 of the first run was
    // cleared above and must not come back.
    EXPECT_EQ(shown.last(), 20);
    EXPECT_FALSE(shown.contains(0));
}
