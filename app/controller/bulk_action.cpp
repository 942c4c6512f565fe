/*
 * Carries out one action on many records and sums the result up in a BulkOutcome. run() makes one
 * call per id and goes on after a failure, while runBatch() makes a single call for all ids and
 * sorts them by its reply. Both look at the owner's guard after an await, and tell() shows the
 * wording that outcomeText() picks.
 */
#include "controller/bulk_action.h"

#include "utils/toast.h"

namespace bulk {

QCoro::Task<BulkOutcome> run(QList<qint64> ids, Call call, core::Lifetime::Guard alive)
{
    BulkOutcome outcome;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = ids.at(i);
        const EndpointReply reply = co_await call(id);
        if (reply.ok()) {
            outcome.done.append(id);
        } else {
            outcome.failed.append(id);
            if (outcome.firstError.isEmpty())
                outcome.firstError = reply.error;
        }
        // The reply is sorted in before this check, so an owner that goes away during the second
        // of five calls gets two ids recorded and three in neither list.
        if (!alive) {
            outcome.interrupted = i + 1 < ids.size();
            break;
        }
    }
    co_return outcome;
}

QCoro::Task<BulkOutcome> runBatch(QList<qint64> ids, BatchCall call, KeptIds kept, core::Lifetime::Guard alive)
{
    BulkOutcome outcome;
    const EndpointReply reply = co_await call(ids);
    if (!alive) {
        // What the server did is unknown to an owner that went away.
        outcome.interrupted = true;
        co_return outcome;
    }
    if (!reply.ok()) {
        outcome.failed = ids;
        outcome.firstError = reply.error;
        co_return outcome;
    }
    // Without a kept callback, an accepted batch counts each id as done.
    const QList<qint64> left = kept ? kept(reply) : QList<qint64>();
    for (qint64 id : ids)
        (left.contains(id) ? outcome.failed : outcome.done).append(id);
    co_return outcome;
}

QString outcomeText(const BulkOutcome& outcome, const BulkTexts& texts)
{
    if (!outcome.failed.isEmpty() && outcome.anyDone())
        return QStringLiteral("%1 %2, %3 failed")
            .arg(outcome.done.size())
            .arg(texts.pastTense)
            .arg(outcome.failed.size());
    if (!outcome.failed.isEmpty())
        return outcome.firstError.isEmpty() ? texts.failure : outcome.firstError;
    return outcome.done.size() == 1 ? texts.successOne : texts.successMany;
}

void tell(const BulkOutcome& outcome, const BulkTexts& texts)
{
    if (outcome.done.isEmpty() && outcome.failed.isEmpty())
        return;
    const QString text = outcomeText(outcome, texts);
    if (!text.isEmpty())
        customSnackBar(text, outcome.failed.isEmpty() ? ToastType::success : ToastType::failed);
}

} // namespace bulk
