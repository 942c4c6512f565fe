#include "core/observable.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using core::Rx;
using core::RxList;

TEST(Observable, equalAssignmentNotifiesNoOneButRefreshAlwaysDoes)
{
    Rx<int> value(3);
    QObject owner;
    int calls = 0;
    value.changes(core::lifetimeOf(&owner), [&](const int&) { ++calls; });
    value = 3;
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
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list.removeIf([](int v) { return v > 5; }), 0);
    EXPECT_EQ(calls, 2);
    list.removeAt(0);
    list.clear();
    list.clear();
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(list.isEmpty());
}

TEST(Observable, reentrantFiringAndSelfDisconnectAreSafe)
{
    Rx<int> value(0);
    QObject owner;
    QList<int> seen;
    QMetaObject::Connection self;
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
        QObject owner;
        core::watch(core::lifetimeOf(&owner), [&] {
            ++runs;
            if (counter.value() == 1)
                counter = 2; // a change made by the update runs it once more, not recursively
        });
        counter = 1;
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
