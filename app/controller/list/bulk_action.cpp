#include "controller/list/bulk_action.h"

#include "utils/json.h"
#include "utils/toast.h"

namespace bulk {

namespace {

void noteFailure(BulkOutcome& outcome, const EndpointReply& reply)
{
    outcome.firstError = reply.error;
    // A refusal's text is the server's when it is its reason or its whole
    // short body, the program's for a state it words alike everywhere; else
    // the call's own.
    outcome.firstErrorIsFallback = reply.refused() && !reply.hasProgramText() && !reply.reason()
        && reply.error != QString::fromUtf8(reply.body).trimmed();
}

} // namespace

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
                noteFailure(outcome, reply);
        }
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
        noteFailure(outcome, reply);
        co_return outcome;
    }
    const QList<qint64> left = kept ? kept(reply) : QList<qint64>();
    for (qint64 id : ids)
        (left.contains(id) ? outcome.failed : outcome.done).append(id);
    co_return outcome;
}

namespace {

// A reason a person can read: one short line that is not a raw JSON body
// (a server that answers "{}" gives none).
bool readableReason(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 160 || t.contains(u'\n'))
        return false;
    const std::optional<json::Value> parsed = json::parse(t.toUtf8());
    return !parsed || !(parsed->is_object() || parsed->is_array());
}

} // namespace

QString outcomeText(const BulkOutcome& outcome, const BulkTexts& texts)
{
    if (outcome.failed.isEmpty())
        return outcome.done.size() == 1 ? texts.successOne : texts.successMany;
    const bool readable = readableReason(outcome.firstError) && outcome.firstError.trimmed() != texts.failure;
    // One record tried (a profile's own delete): its reason, as a single call tells it.
    if (!outcome.anyDone() && outcome.failed.size() == 1)
        return readable ? outcome.firstError.trimmed() : texts.failure;
    const QString counts
        = QStringLiteral("%1 %2, %3 failed").arg(outcome.done.size()).arg(texts.pastTense).arg(outcome.failed.size());
    // Nothing was done: the server's reason, when it gave a readable one, says why.
    if (!outcome.anyDone() && readable && !outcome.firstErrorIsFallback)
        return counts + QStringLiteral(": ") + outcome.firstError.trimmed();
    return counts;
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
