#pragma once

// Awaits a task while watching the reading pool (`off_thread::pool()`):
// whether one of its threads worked before the task finished, so a reader
// that runs there is told from one that runs on the window's thread. The
// pool is let go idle first, so earlier reads do not count.

#include "test_support.h"

#include "utils/off_thread.h"

#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace testing_support {

struct PoolWatch {
    bool pooled = false; // a pool thread worked while the task ran
};

template <class T> T awaitWatchingPool(QCoro::Task<T>&& task, PoolWatch* watch)
{
    EXPECT_TRUE(spinUntil([] { return off_thread::pool()->activeThreadCount() == 0; }));
    std::optional<T> result;
    QObject context;
    QCoro::connect(std::move(task), &context, [&result](T value) { result = std::move(value); });
    watch->pooled = false;
    EXPECT_TRUE(spinUntil([&] {
        watch->pooled = watch->pooled || off_thread::pool()->activeThreadCount() > 0;
        return result.has_value();
    }));
    return result ? std::move(*result) : T {};
}

inline void awaitWatchingPool(QCoro::Task<>&& task, PoolWatch* watch)
{
    EXPECT_TRUE(spinUntil([] { return off_thread::pool()->activeThreadCount() == 0; }));
    bool done = false;
    QObject context;
    QCoro::connect(std::move(task), &context, [&done] { done = true; });
    watch->pooled = false;
    EXPECT_TRUE(spinUntil([&] {
        watch->pooled = watch->pooled || off_thread::pool()->activeThreadCount() > 0;
        return done;
    }));
}

} // namespace testing_support
