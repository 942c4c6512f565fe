#pragma once

// A one-shot result that any number of coroutines can wait for. The first
// `complete` wins; waiters are resumed at once, in the order they came; a
// waiter arriving after completion does not suspend.

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace core {

template <class T> class OneShot {
    struct State {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    OneShot()
        : m_state(std::make_shared<State>())
    {
    }

    bool isCompleted() const { return m_state->value.has_value(); }

    // Returns false when it was completed already.
    bool complete(T value)
    {
        if (m_state->value)
            return false;
        m_state->value = std::move(value);
        auto waiters = std::move(m_state->waiters);
        m_state->waiters.clear();
        auto keep = m_state; // a waiter may drop the last reference to us
        for (auto h : waiters)
            h.resume();
        return true;
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        T await_resume() const { return *state->value; }
    };
    Awaiter wait() const { return Awaiter { m_state }; }

private:
    std::shared_ptr<State> m_state;
};

} // namespace core
