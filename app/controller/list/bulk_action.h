#pragma once

// The one way to run an action over chosen records: a call per id, in the
// order chosen, each judged by the typed endpoints; what was done and what
// failed; one outcome text ("2 deleted, 1 failed"); and one way of telling
// it (the toast path). A removal drops from a list only the rows the server
// removed, lowers the total by as many and keeps the failed rows chosen.
//
// Coroutines: the routine stops at once when `alive` reads false after a
// call (its owner went away); what it did until then is in the outcome.

#include "core/lifetime.h"
#include "core/list_state.h"
#include "service/endpoint.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

struct BulkOutcome {
    QList<qint64> done;
    QList<qint64> failed;
    // The first failure's short text (the server's reason where it gave one).
    QString firstError;
    // True when that text is the call's own fallback ("Failed to delete
    // company"), the server having given no reason: it is no reason to tell
    // after the counts.
    bool firstErrorIsFallback = false;
    // True when the owner went away before every id was tried.
    bool interrupted = false;

    bool anyDone() const { return !done.isEmpty(); }
    bool allDone() const { return failed.isEmpty() && !interrupted; }
};

// The texts of one kind of action.
struct BulkTexts {
    QString pastTense = QStringLiteral("deleted"); // "2 deleted, 1 failed"
    QString successOne; // "Company deleted successfully"
    QString successMany; // "Companies deleted successfully"
    QString failure; // a failed call's text where it gives none of its own
};

namespace bulk {

using Call = std::function<QCoro::Task<EndpointReply>(qint64 id)>;

// Runs `call` for each id in turn.
QCoro::Task<BulkOutcome> run(QList<qint64> ids, Call call, core::Lifetime::Guard alive);

// One call for all the ids (a bulk endpoint). An accepted answer did what
// `kept` does not name (the ids the server reports it left); a refused one
// did nothing.
using BatchCall = std::function<QCoro::Task<EndpointReply>(QList<qint64> ids)>;
using KeptIds = std::function<QList<qint64>(const EndpointReply& reply)>;
QCoro::Task<BulkOutcome> runBatch(QList<qint64> ids, BatchCall call, KeptIds kept, core::Lifetime::Guard alive);

// The success text when all were done; else "N <past>, M failed", and when
// none was done, the first failure's reason after it where it is readable
// ("0 deleted, 3 failed: Not allowed"), never a raw body. A single record
// that failed is told by its reason alone (else the failure text).
QString outcomeText(const BulkOutcome& outcome, const BulkTexts& texts);
// Tells the outcome as a toast: success, or failed when anything failed.
void tell(const BulkOutcome& outcome, const BulkTexts& texts);

// Removes the rows the server removed from `state`; the failed ones stay
// chosen.
template <class T> void applyRemoval(core::ListState<T>& state, const BulkOutcome& outcome)
{
    state.removeRows(outcome.done);
}

// Deletes the rows `ids` of `state` (the chosen ones, or a row's own) with
// `call` per id and applies the removal: the other chosen rows stay chosen.
// The page that asked tells the outcome with its own texts.
template <class T>
QCoro::Task<BulkOutcome> deleteRows(
    core::ListState<T>& state, QList<qint64> ids, Call call, core::Lifetime::Guard alive)
{
    if (ids.isEmpty())
        co_return BulkOutcome {};
    BulkOutcome outcome = co_await run(ids, std::move(call), alive);
    if (alive)
        applyRemoval(state, outcome);
    co_return outcome;
}

// As `deleteRows`, through one call for all the ids.
template <class T>
QCoro::Task<BulkOutcome> deleteRowsBatch(
    core::ListState<T>& state, QList<qint64> ids, BatchCall call, KeptIds kept, core::Lifetime::Guard alive)
{
    if (ids.isEmpty())
        co_return BulkOutcome {};
    BulkOutcome outcome = co_await runBatch(ids, std::move(call), std::move(kept), alive);
    if (alive)
        applyRemoval(state, outcome);
    co_return outcome;
}

// As `deleteRows`, one delete at a time: nothing while `busy` holds (a
// delete on its way); `busy` holds for the run.
template <class T>
QCoro::Task<BulkOutcome> deleteRowsOnce(
    core::ListState<T>& state, core::Rx<bool>& busy, QList<qint64> ids, Call call, core::Lifetime::Guard alive)
{
    if (busy.peek() || ids.isEmpty())
        co_return BulkOutcome {};
    busy = true;
    BulkOutcome outcome = co_await deleteRows(state, std::move(ids), std::move(call), alive);
    if (alive)
        busy = false;
    co_return outcome;
}

// As `deleteRowsOnce`, for a controller that keeps its last failure in its
// own `error`: the outcome's text goes there when any failed.
template <class T>
QCoro::Task<BulkOutcome> deleteRowsKeepingError(core::ListState<T>& state, core::Rx<bool>& busy, QList<qint64> ids,
    Call call, core::Rx<QString>& error, const BulkTexts& texts, core::Lifetime::Guard alive)
{
    BulkOutcome outcome = co_await deleteRowsOnce(state, busy, std::move(ids), std::move(call), alive);
    if (alive && !outcome.failed.isEmpty())
        error = outcomeText(outcome, texts);
    co_return outcome;
}

} // namespace bulk
