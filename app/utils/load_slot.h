#pragma once

// One kind of load of a list or a record, with its requests numbered so that
// an answer a later request superseded is dropped (latest wins).
//
// `begin(key)` refuses a load whose key (its URL, say) equals the one
// running, and otherwise makes the new load the current one: whatever ran
// before is superseded. After its await a load asks `isCurrent(ticket)`; a
// superseded load touches nothing. `invalidate()` supersedes the running load
// without starting another (after a change that makes its answer stale); the
// caller then resets the busy flags itself.

#include <QString>

#include <optional>

class LoadSlot {
public:
    std::optional<quint64> begin(const QString& key = {})
    {
        if (m_running && key == m_key)
            return std::nullopt;
        m_running = true;
        m_key = key;
        return ++m_serial;
    }
    bool isRunning() const { return m_running; }
    bool isCurrent(quint64 ticket) const { return m_running && ticket == m_serial; }
    // Ends the load when it is still the current one; false when it was superseded.
    bool finish(quint64 ticket)
    {
        if (!isCurrent(ticket))
            return false;
        m_running = false;
        return true;
    }
    void invalidate()
    {
        ++m_serial;
        m_running = false;
    }

private:
    quint64 m_serial = 0;
    bool m_running = false;
    QString m_key;
};
