#pragma once

// Runs a function on the reading pool and awaits its result, so a long
// computation (the JSON of a large answer) leaves the window's thread free.
// The function takes what it needs by value and touches nothing another
// thread uses.
//
// The pool is the program's own, not Qt's global one: its threads are
// started with the first run and kept for the run (the global pool lets an
// idle thread go after 30 s, so a list read once a minute started a thread
// for every answer).

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace off_thread {

// Two threads that never expire.
QThreadPool* pool();

template <class Fn> QCoro::Task<std::invoke_result_t<Fn&>> run(Fn fn)
{
    using Result = std::invoke_result_t<Fn&>;
    // Shared: the worker may finish after the awaiting task is gone.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    pool()->start([promise, fn = std::move(fn)]() mutable {
        promise->start();
        promise->addResult(fn());
        promise->finish();
    });
    co_return co_await future;
}

} // namespace off_thread
