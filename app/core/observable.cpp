#include "core/observable.h"

#include <QSet>

namespace core {
namespace {

class Watcher;
thread_local Watcher* t_current = nullptr;

class Watcher : public QObject {
public:
    Watcher(QObject* owner, std::function<void()> update)
        : QObject(owner)
        , m_update(std::move(update))
    {
    }

    // Connected as soon as it is read, so a change made during the update
    // itself marks the watcher dirty.
    void record(RxNotifier* n)
    {
        if (m_reads.contains(n))
            return;
        m_reads.insert(n);
        m_connections.append(QObject::connect(n, &RxNotifier::changed, this, [this] { run(); }));
    }

    void run()
    {
        if (m_running) {
            m_dirty = true;
            return;
        }
        m_running = true;
        // A bounded loop: an update that keeps changing what it reads must not hang the UI.
        int rounds = 0;
        do {
            m_dirty = false;
            for (const auto& c : std::as_const(m_connections))
                QObject::disconnect(c);
            m_connections.clear();
            m_reads.clear();

            Watcher* outer = t_current;
            t_current = this;
            m_update();
            t_current = outer;
        } while (m_dirty && ++rounds < 8);
        m_running = false;
    }

private:
    std::function<void()> m_update;
    QSet<RxNotifier*> m_reads;
    QList<QMetaObject::Connection> m_connections;
    bool m_running = false;
    bool m_dirty = false;
};

} // namespace

void detail::trackRead(RxNotifier* notifier)
{
    if (t_current)
        t_current->record(notifier);
}

void watch(QObject* owner, std::function<void()> update)
{
    auto* w = new Watcher(owner, std::move(update));
    w->run();
}

} // namespace core
