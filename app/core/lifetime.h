#pragma once

// What a widget or controller holds, as a member, to own its subscriptions
// and the continuations of the tasks it starts.
//
// Subscriptions (`Rx::subscribe`/`changes`, `watch`) and continuations
// (`then`) attach to a lifetime and are cut with it. A lifetime made with its
// owner (`Lifetime m_lifetime { this };`) is cut before the owner's
// destructor runs: when the owner is deleted through `deleteLater` (routes,
// desktop pages and the locator's instances all go that way) and, for
// controllers, when the locator closes them. Otherwise it is cut when it is
// destroyed: declare it as the owner's last member, so it goes before every
// member its callbacks use. A destructor never notifies observers.
//
// `guard()` is a token that outlives the owner and reads false once the
// lifetime is cut: after a `co_await`, check it (or a QPointer), never a
// member of the object, which may be gone. Cutting is safe from inside one of
// the callbacks it cuts; a callback attached to a cut lifetime never runs.
// Everything runs on the UI thread.

#include <QMetaObject>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QObject;

namespace core {

class Lifetime {
    struct State {
        bool cut = false;
        std::vector<std::function<void()>> onCut;
    };

public:
    Lifetime();
    explicit Lifetime(QObject* owner);
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Runs `onCut` when the lifetime is cut (at once when it is cut already).
    void add(std::function<void()> onCut);
    // Disconnects the connection when the lifetime is cut.
    void add(const QMetaObject::Connection& connection);

    // Runs and drops everything attached, newest first; later cuts do nothing.
    void cut();
    bool isCut() const { return m_state->cut; }

    class Guard {
    public:
        Guard() = default;
        explicit operator bool() const { return m_state && !m_state->cut; }

    private:
        friend class Lifetime;
        explicit Guard(std::shared_ptr<const State> state)
            : m_state(std::move(state))
        {
        }
        std::shared_ptr<const State> m_state;
    };
    Guard guard() const { return Guard(m_state); }

    // `fn` wrapped so that it does nothing once the lifetime is cut.
    template <class F> auto bind(F fn) const
    {
        return [alive = guard(), fn = std::move(fn)](auto&&... args) mutable {
            if (alive)
                fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Runs `fn` with the task's result when it finishes, unless the lifetime
    // was cut meanwhile. The task runs to its end either way. `fn` may take
    // the result or nothing; which is decided here, not in the continuation,
    // where a call that does not fit would be ill-formed.
    template <class T, class F> void then(QCoro::Task<T>&& task, F fn) const
    {
        if constexpr (std::is_void_v<T>) {
            task.then([alive = guard(), fn = std::move(fn)]() mutable {
                if (alive)
                    fn();
            });
        } else if constexpr (std::is_invocable_v<F&, T&&>) {
            task.then([alive = guard(), fn = std::move(fn)](T&& value) mutable {
                if (alive)
                    fn(std::move(value));
            });
        } else {
            task.then([alive = guard(), fn = std::move(fn)](T&&) mutable {
                if (alive)
                    fn();
            });
        }
    }
    // Starts the task and keeps nothing of its result.
    template <class T> void start(QCoro::Task<T>&& task) const
    {
        then(std::move(task), [] {});
    }

private:
    class OwnerWatch;
    std::shared_ptr<State> m_state;
    std::unique_ptr<OwnerWatch> m_watch;
};

// The lifetime of a plain widget that a function builds and that holds no
// lifetime of its own (a button that shows a busy flag): made at first use,
// cut when the widget is deleted. A class with members of its own holds its
// own Lifetime instead.
Lifetime& lifetimeOf(QObject* widget);

} // namespace core
