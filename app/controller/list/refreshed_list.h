#pragma once

// A record list shown under a pull-to-refresh column: a load tells the
// column's `RefreshController` when it ends, and the controller keeps the
// list's last failure in its own error text too.

#include "controller/list/record_list.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/refresh_controller.h"

#include <QCoroTask>
#include <QString>

// The first page, or the next one when `more`: a pull down ends once the
// first page answered, a pull up once the next did ("no more data" when none
// is left after it, or at once when none was). `error` is cleared as the
// load starts and takes the list's failure.
template <class T>
QCoro::Task<> loadUnderRefresher(
    RecordList<T>& list, bool more, RefreshController& refresher, core::Rx<QString>& error, core::Lifetime::Guard alive)
{
    const core::ListState<T>& s = list.state;
    if (more && s.isLoadingMore.peek())
        co_return;
    if (more && !s.hasMore.peek()) {
        refresher.loadComplete();
        refresher.loadNoData();
        co_return;
    }
    error = QString();
    co_await list.loadOrMore(more);
    if (!alive)
        co_return;
    if (!s.error.peek().isEmpty())
        error = s.error.peek();
    if (more) {
        refresher.loadComplete();
        if (!s.hasMore.peek())
            refresher.loadNoData();
    } else {
        refresher.refreshCompleted();
    }
}

// Ends a pull once `load` (a load of the list `state` shows) ended: a pull
// down (`more` false) refreshed or failed, a pull up loaded or failed, by
// whether the list holds a failure.
template <class T>
QCoro::Task<> endPullAfter(QCoro::Task<> load, const core::ListState<T>& state, RefreshController& refresher, bool more,
    core::Lifetime::Guard alive)
{
    co_await std::move(load);
    if (!alive)
        co_return;
    const bool failed = !state.error.peek().isEmpty();
    if (more) {
        if (failed)
            refresher.loadFailed();
        else
            refresher.loadComplete();
    } else if (failed) {
        refresher.refreshFailed();
    } else {
        refresher.refreshCompleted();
    }
}
