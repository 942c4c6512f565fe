/*
 * Reads the worker-status answer into the monitor's record and formats its countdown, clock and
 * ring. The functions in linkedin_worker_reading hold the rules for single values and accept null
 * pointers, so LinkedinWorkerStatus::fromBytes can ask for a key of a missing `next_task` and get
 * the same result as for a missing key. The sheet's record is built on these functions too, so a
 * change to them alters both.
 */
#include "models/linkedin/linkedin_worker_status.h"

#include "utils/app_clock.h"
#include "utils/json.h"

#include <algorithm>

namespace linkedin_worker_reading {

const json::Value* present(const json::Object* o, std::string_view key)
{
    if (!o)
        return nullptr;
    const auto it = o->find(boost::json::string_view(key.data(), key.size()));
    return it == o->end() || it->value().is_null() ? nullptr : &it->value();
}

QString textOf(const json::Value* v)
{
    if (!v)
        return {};
    return v->is_string() ? json::toQString(v->get_string()) : json::displayText(*v);
}

std::optional<QDateTime> timeOf(const json::Value* v)
{
    if (!v || !v->is_string())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(json::toQString(v->get_string()), Qt::ISODateWithMs);
    return t.isValid() ? std::optional(app_clock::local(t)) : std::nullopt;
}

qint64 secondsOf(const json::Value* v)
{
    if (!v)
        return 0;
    // Integers are taken as they are, negative ones included, which the countdown shows as "0s". A
    // text has to be a whole number: "42" gives 42, "4.5" gives 0.
    if (v->is_int64())
        return v->get_int64();
    bool ok = false;
    const qint64 n = textOf(v).toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace linkedin_worker_reading

using linkedin_worker_reading::present;
using linkedin_worker_reading::secondsOf;
using linkedin_worker_reading::textOf;
using linkedin_worker_reading::timeOf;

QString LinkedinUpNextItem::title() const
{
    if (!label.isEmpty())
        return label;
    if (!taskName.isEmpty())
        return taskName;
    return QStringLiteral("Queued task");
}

QString LinkedinWorkerStatus::taskTitle() const
{
    if (!label.isEmpty())
        return label;
    if (!statusMessage.isEmpty())
        return statusMessage;
    return QStringLiteral("—");
}

std::optional<LinkedinWorkerStatus> LinkedinWorkerStatus::fromBytes(const QByteArray& body)
{
    const std::optional<json::Object> root = json::parseObject(body);
    if (!root)
        return std::nullopt;
    LinkedinWorkerStatus s;
    if (const json::Value* v = present(&*root, "ui_state"))
        s.uiState = textOf(v);
    s.statusMessage = textOf(present(&*root, "status_message"));
    const json::Value* nextValue = present(&*root, "next_task");
    // Points into `root`, which therefore has to outlive the reads below; a `next_task` of another
    // kind counts as missing.
    const json::Object* next = nextValue && nextValue->is_object() ? &nextValue->get_object() : nullptr;
    s.firesAt = timeOf(present(next, "eta_utc"));
    // Falls back to the root also when the task's time is present but does not parse.
    if (!s.firesAt)
        s.firesAt = timeOf(present(&*root, "eta_utc"));
    s.dispatchedAt = timeOf(present(next, "dispatched_at"));
    // Here only an absent or null key falls back to the root: a task value of "soon" gives 0 even
    // if the root holds 90.
    s.secondsRemaining = present(next, "seconds_remaining") ? secondsOf(present(next, "seconds_remaining"))
                                                            : secondsOf(present(&*root, "seconds_remaining"));
    s.label = textOf(present(next, "label"));
    s.taskName = textOf(present(next, "task_name"));
    if (const json::Value* v = present(next, "celery_state"))
        s.workerState = textOf(v);
    const json::Value* nextId = present(next, "task_id");
    const QString nextTaskId = textOf(nextId);
    if (const json::Value* pending = present(&*root, "all_pending"); pending && pending->is_array()) {
        for (const json::Value& item : pending->get_array()) {
            if (!item.is_object())
                continue;
            const json::Object& o = item.get_object();
            LinkedinUpNextItem up;
            up.taskId = textOf(present(&o, "task_id"));
            // Without `nextId` nothing is left out; otherwise entries lacking an id would equal
            // the empty `nextTaskId` and vanish. Ids are compared as text, so the number 7 and the
            // text "7" are the same task.
            if (nextId && up.taskId == nextTaskId)
                continue;
            up.label = textOf(present(&o, "label"));
            up.taskName = textOf(present(&o, "task_name"));
            up.secondsRemaining = secondsOf(present(&o, "seconds_remaining"));
            s.upNext << up;
        }
    }
    return s;
}

namespace linkedin_monitor {

QString countdown(std::chrono::seconds remaining)
{
    const qint64 total = remaining.count();
    if (total < 1)
        return QStringLiteral("0s");
    if (total >= 3600)
        return QStringLiteral("%1h %2m").arg(total / 3600).arg((total / 60) % 60);
    if (total >= 60)
        return QStringLiteral("%1m %2s").arg(total / 60).arg(total % 60);
    return QStringLiteral("%1s").arg(total);
}

QString clock(const QDateTime& local)
{
    return local.toString(QStringLiteral("HH:mm:ss"));
}

double ringProgress(qint64 totalSeconds, std::chrono::seconds remaining)
{
    // Keeps a zero total out of the division below. With 60 s in total and 45 left the ring stands
    // at 0.25; 75 left would give -0.25 and is held at 0.
    if (totalSeconds <= 0)
        return 0;
    return std::clamp(1.0 - double(remaining.count()) / double(totalSeconds), 0.0, 1.0);
}

} // namespace linkedin_monitor
