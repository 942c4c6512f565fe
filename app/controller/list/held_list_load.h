#pragma once

// The load of one saved list's members into a held list: the list last
// asked for, which the page's Refresh loads again (a failed first load too,
// nothing before any), and one latest-wins slot: the same list on its way
// is not asked for again, another supersedes it. The owner sends the
// request and hands the answer to the held list between `begin` and
// `finish`.

#include "core/held_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

template <class T> class HeldListLoad {
public:
    // `load` is the owner's load of list `id`; `members` takes its rows.
    HeldListLoad(core::HeldList<T>& members, std::function<QCoro::Task<>(qint64 id)> load)
        : m_members(members)
    {
        members.reload = [this, load = std::move(load)]() -> QCoro::Task<> {
            if (m_listId > 0)
                co_await load(m_listId);
        };
    }

    HeldListLoad(const HeldListLoad&) = delete;
    HeldListLoad& operator=(const HeldListLoad&) = delete;

    // The ticket of a load of list `id`, which now begins; none while that
    // list is on its way already.
    std::optional<quint64> begin(qint64 id)
    {
        const std::optional<quint64> ticket = m_slot.begin(QString::number(id));
        if (ticket) {
            m_listId = id;
            m_members.beginLoad();
        }
        return ticket;
    }
    // False when another load superseded this one: its answer is dropped.
    bool finish(quint64 ticket) { return m_slot.finish(ticket); }
    // Drops whatever is on its way.
    void invalidate() { m_slot.invalidate(); }
    // The list last asked for; 0 before any.
    qint64 listId() const { return m_listId; }

private:
    core::HeldList<T>& m_members;
    LoadSlot m_slot;
    qint64 m_listId = 0;
};
