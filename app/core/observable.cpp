#include "core/observable.h"

#include <QList>
#include <QPointer>
#include <QSet>

namespace core {
namespace {

class Watcher;
thread_local Watcher* t_current = nullptr;
// How many `WatchHold`s are open, and the watchers whose reads changed
// meanwhile, in the order they were first marked.
thread_local int t_holds = 0;
thread_local QList<QPointer<Watcher>> t_held;

// Lives until its lifetime is cut; a cut during its own update deletes it
// once that update has returned.
class Watcher : public QObject {
public:
    explicit Watcher(std::function<void()> update)
        : m_update(std::move(update))
    {
    }

    // Connected as soon as it is read, so a change made during the update
    // itself marks the watcher dirty.
    void record(RxNotifier* n)
    {
        if (m_stopped || m_reads.contains(n))
            return;
        m_reads.insert(n);
        m_connections.append(QObject::connect(n, &RxNotifier::changed, this, [this] { changed(); }));
    }

    // A read changed: run now, or once when the open holds end.
    void changed()
    {
        if (t_holds == 0) {
            run();
            return;
        }
        if (m_held)
            return;
        m_held = true;
        t_held.append(QPointer<Watcher>(this));
    }

    // Runs the updates held until the last hold ended; a watcher stopped
    // meanwhile is gone, and an update run here that changes another's reads
    // runs that one at once.
    static void runHeld()
    {
        const QList<QPointer<Watcher>> held = std::exchange(t_held, {});
        for (const QPointer<Watcher>& w : held) {
            if (!w)
                continue;
            w->m_held = false;
            w->run();
        }
    }

    void run()
    {
        if (m_stopped)
            return;
        if (m_running) {
            m_dirty = true;
            return;
        }
        m_running = true;
        // A bounded loop: an update that keeps changing what it reads must not hang the UI.
        int rounds = 0;
        do {
            m_dirty = false;
            disconnectAll();
            Watcher* outer = t_current;
            t_current = this;
            m_update();
            t_current = outer;
        } while (!m_stopped && m_dirty && ++rounds < 8);
        m_running = false;
        if (m_stopped)
            delete this;
    }

    void stop()
    {
        m_stopped = true;
        disconnectAll();
        if (!m_running)
            delete this;
    }

private:
    void disconnectAll()
    {
        for (const auto& c : std::as_const(m_connections))
            QObject::disconnect(c);
        m_connections.clear();
        m_reads.clear();
    }

    std::function<void()> m_update;
    QSet<RxNotifier*> m_reads;
    QList<QMetaObject::Connection> m_connections;
    bool m_running = false;
    bool m_dirty = false;
    bool m_stopped = false;
    bool m_held = false;
};

} // namespace

WatchHold::WatchHold()
{
    ++t_holds;
}

WatchHold::~WatchHold()
{
    if (--t_holds == 0)
        Watcher::runHeld();
}

void detail::trackRead(RxNotifier* notifier)
{
    if (t_current)
        t_current->record(notifier);
}

QMetaObject::Connection detail::connectChanges(
    const RxNotifier& notifier, Lifetime& lifetime, std::function<void()> slot)
{
    if (lifetime.isCut())
        return {};
    auto* sender = const_cast<RxNotifier*>(&notifier);
    // The sender is the context: the connection goes with the observable or
    // with the lifetime, whichever ends first.
    const auto c
        = QObject::connect(sender, &RxNotifier::changed, sender, [alive = lifetime.guard(), slot = std::move(slot)] {
              if (alive)
                  slot();
          });
    lifetime.add(c);
    return c;
}

void watch(Lifetime& lifetime, std::function<void()> update)
{
    if (lifetime.isCut())
        return;
    auto* w = new Watcher(std::move(update));
    lifetime.add([w] { w->stop(); });
    w->run();
}

} // namespace core
