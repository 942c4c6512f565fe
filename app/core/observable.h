#pragma once

// Observable values and lists.
//
// An observable offers its current value (`value()`, which also records the
// read for `watch`), "current then every change" (`subscribe`) and "only
// future changes" (`changes`). Assigning an equal value notifies no one;
// `refresh()` always notifies. A subscription belongs to a `Lifetime` (the
// subscriber's member) and is cut with it, before the subscriber is
// destroyed. Firing is safe when a callback sets the value again or cuts its
// own subscription. Everything runs on the UI thread.

#include "core/lifetime.h"

#include <QList>
#include <QObject>

#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>

namespace core {

class RxNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

namespace detail {
// Records that the running `watch` callback (if any) read this observable.
void trackRead(RxNotifier* notifier);
// Connects `slot` to the notifier's changes for as long as `lifetime` lasts.
QMetaObject::Connection connectChanges(const RxNotifier& notifier, Lifetime& lifetime, std::function<void()> slot);

template <class T>
concept EqualityComparable = requires(const T& a, const T& b)
{
    {
        a == b
        } -> std::convertible_to<bool>;
};
} // namespace detail

template <class T> class Rx {
public:
    Rx() = default;
    explicit Rx(T initial)
        : m_value(std::move(initial))
    {
    }
    Rx(const Rx&) = delete;
    Rx& operator=(const Rx&) = delete;

    const T& value() const
    {
        detail::trackRead(&m_notifier);
        return m_value;
    }
    const T& operator()() const { return value(); }
    // Reads without registering a dependency.
    const T& peek() const { return m_value; }

    // Notifies only when the value differs (for types that can be compared).
    void set(T next)
    {
        if constexpr (detail::EqualityComparable<T>) {
            if (m_value == next)
                return;
        }
        m_value = std::move(next);
        m_notifier.notify();
    }
    Rx& operator=(T next)
    {
        set(std::move(next));
        return *this;
    }

    // Changes the value in place and always notifies.
    template <class F> void update(F&& mutate)
    {
        std::forward<F>(mutate)(m_value);
        m_notifier.notify();
    }
    void refresh() { m_notifier.notify(); }

    QMetaObject::Connection subscribe(Lifetime& lifetime, std::function<void(const T&)> fn) const
    {
        fn(m_value);
        return changes(lifetime, std::move(fn));
    }
    QMetaObject::Connection changes(Lifetime& lifetime, std::function<void(const T&)> fn) const
    {
        return detail::connectChanges(m_notifier, lifetime, [this, fn = std::move(fn)] { fn(m_value); });
    }

    RxNotifier* notifier() const { return &m_notifier; }

private:
    T m_value {};
    mutable RxNotifier m_notifier;
};

// An observable list: every mutation notifies; `assign` notifies only when the
// new contents differ.
template <class T> class RxList {
public:
    RxList() = default;
    RxList(const RxList&) = delete;
    RxList& operator=(const RxList&) = delete;

    const QList<T>& value() const
    {
        detail::trackRead(&m_notifier);
        return m_items;
    }
    const QList<T>& operator()() const { return value(); }
    const QList<T>& peek() const { return m_items; }
    qsizetype size() const { return value().size(); }
    bool isEmpty() const { return value().isEmpty(); }
    const T& at(qsizetype i) const { return value().at(i); }

    void assign(QList<T> items)
    {
        if constexpr (detail::EqualityComparable<T>) {
            if (std::equal(m_items.cbegin(), m_items.cend(), items.cbegin(), items.cend(),
                    [](const T& a, const T& b) { return bool(a == b); }))
                return;
        }
        m_items = std::move(items);
        m_notifier.notify();
    }
    void append(T item)
    {
        m_items.append(std::move(item));
        m_notifier.notify();
    }
    void append(const QList<T>& items)
    {
        if (items.isEmpty())
            return;
        m_items.append(items);
        m_notifier.notify();
    }
    void insert(qsizetype i, T item)
    {
        m_items.insert(i, std::move(item));
        m_notifier.notify();
    }
    void replace(qsizetype i, T item)
    {
        m_items[i] = std::move(item);
        m_notifier.notify();
    }
    void removeAt(qsizetype i)
    {
        m_items.removeAt(i);
        m_notifier.notify();
    }
    template <class Pred> qsizetype removeIf(Pred pred)
    {
        const qsizetype removed = m_items.removeIf(pred);
        if (removed > 0)
            m_notifier.notify();
        return removed;
    }
    void clear()
    {
        if (m_items.isEmpty())
            return;
        m_items.clear();
        m_notifier.notify();
    }
    // Removes `item` where it is held, else appends it (a chosen id).
    void toggle(const T& item)
    {
        if (m_items.removeAll(item) == 0)
            m_items.append(item);
        m_notifier.notify();
    }
    template <class F> void update(F&& mutate)
    {
        std::forward<F>(mutate)(m_items);
        m_notifier.notify();
    }
    void refresh() { m_notifier.notify(); }

    QMetaObject::Connection subscribe(Lifetime& lifetime, std::function<void(const QList<T>&)> fn) const
    {
        fn(m_items);
        return changes(lifetime, std::move(fn));
    }
    QMetaObject::Connection changes(Lifetime& lifetime, std::function<void(const QList<T>&)> fn) const
    {
        return detail::connectChanges(m_notifier, lifetime, [this, fn = std::move(fn)] { fn(m_items); });
    }

    RxNotifier* notifier() const { return &m_notifier; }

private:
    QList<T> m_items;
    mutable RxNotifier m_notifier;
};

// Calls `slot` on every change of the observable behind `notifier` while
// `lifetime` lasts (for several observables feeding one refresh).
inline QMetaObject::Connection onChange(const RxNotifier* notifier, Lifetime& lifetime, std::function<void()> slot)
{
    return detail::connectChanges(*notifier, lifetime, std::move(slot));
}

// Calls `fn` on every change of any of `observed` (each an Rx or an RxList)
// while `lifetime` lasts: several values feeding one rebuild. `fn` is given
// the changed value, as `changes` gives it.
template <class F, class... Observed> void onAnyChange(Lifetime& lifetime, const F& fn, const Observed&... observed)
{
    (observed.changes(lifetime, fn), ...);
}

// Runs `update` now and again whenever an observable it read (through
// `value()`) changes; the dependencies are recorded anew on every run. A
// change made by `update`
// to something it reads runs it once more, never recursively. The watcher
// stops when `lifetime` is cut, also from inside its own update.
void watch(Lifetime& lifetime, std::function<void()> update);

// Holds the reruns of `watch` updates while it lives: an update that read
// anything changed meanwhile runs once, when the outermost hold ends, however
// many of its reads changed. For code that sets several fields from one
// answer (its rows, count, has-more and busy flags), so a list bound to them
// is built once, from the finished state. An update stopped meanwhile does not
// run. `subscribe`, `changes` and `onChange` callbacks still fire at every
// change, and a `watch` started inside a hold runs at once. Never keep a hold
// across a `co_await`: other code would run with its updates held.
class WatchHold {
public:
    WatchHold();
    ~WatchHold();
    WatchHold(const WatchHold&) = delete;
    WatchHold& operator=(const WatchHold&) = delete;
};

} // namespace core
