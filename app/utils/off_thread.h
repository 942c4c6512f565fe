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
#include <optional>
#include <type_traits>
#include <utility>

namespace off_thread {

// Two threads that never expire.
QThreadPool* pool();

template <class Fn> QCoro::Task<std::invoke_result_t<Fn&>> run(Fn fn)
{
    using Result = std::invoke_result_t<Fn&>;
    // The result is moved out, never copied: a future's result is handed
    // out as a copy that shares its data with the one the future keeps
    // while anything still holds the future (the awaiter's watcher does
    // until its deletion, a turn later), so a list of a hundred thousand
    // rows would be copied whole where it was first changed, and freed a
    // second time, on the window's thread. The future only says when.
    struct Done {
        QPromise<void> promise;
        std::optional<Result> result;
    };
    // Shared: the worker may finish after the awaiting task is gone.
    auto done = std::make_shared<Done>();
    QFuture<void> finished = done->promise.future();
    pool()->start([done, fn = std::move(fn)]() mutable {
        done->promise.start();
        done->result.emplace(fn());
        done->promise.finish();
    });
    co_await finished;
    co_return std::move(*done->result);
}

} // namespace off_thread
