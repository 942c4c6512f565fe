/*
 * Keeps a list of actions and runs them once, at the first of three events: an explicit cut, the
 * owner's deferred delete as an event filter sees it, or the lifetime's own destruction. The flag
 * and the list sit in a shared state, so a guard can still read the flag after the lifetime is
 * gone.
 */
#include "core/lifetime.h"

#include <QEvent>
#include <QObject>

namespace core {

// Sees the owner's deferred delete before the owner's destructor runs.
class Lifetime::OwnerWatch : public QObject {
public:
    OwnerWatch(QObject* owner, Lifetime* lifetime)
        : m_lifetime(lifetime)
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete)
            m_lifetime->cut();
        // False passes the event on, so the owner is still deleted by it.
        return false;
    }

private:
    Lifetime* m_lifetime;
};

Lifetime::Lifetime()
    : m_state(std::make_shared<State>())
{
}

Lifetime::Lifetime(QObject* owner)
    : Lifetime()
{
    if (owner)
        m_watch = std::make_unique<OwnerWatch>(owner, this);
}

Lifetime::~Lifetime()
{
    cut();
}

void Lifetime::add(std::function<void()> onCut)
{
    if (!onCut)
        return;
    if (m_state->cut) {
        onCut();
        return;
    }
    m_state->onCut.push_back(std::move(onCut));
}

void Lifetime::add(const QMetaObject::Connection& connection)
{
    add([connection] { QObject::disconnect(connection); });
}

void Lifetime::cut()
{
    if (m_state->cut)
        return;
    // Set before the actions run: one that cuts again returns at once, and one that adds has its
    // action run immediately.
    m_state->cut = true;
    // The state may go with the owner while the actions run: keep it.
    const auto state = m_state;
    auto actions = std::move(state->onCut);
    state->onCut.clear();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)();
}

namespace {

class LifetimeHolder : public QObject {
public:
    explicit LifetimeHolder(QObject* owner)
        : QObject(owner)
        , lifetime(owner)
    {
        setObjectName(QStringLiteral("__lifetime"));
    }
    Lifetime lifetime;
};

} // namespace

Lifetime& lifetimeOf(QObject* widget)
{
    Q_ASSERT(widget);
    // The cast rests on the name alone, so no other direct child may use it.
    auto* holder = static_cast<LifetimeHolder*>(
        widget->findChild<QObject*>(QStringLiteral("__lifetime"), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new LifetimeHolder(widget);
    return holder->lifetime;
}

} // namespace core
