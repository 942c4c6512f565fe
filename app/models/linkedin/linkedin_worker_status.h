#pragma once

// What the agent's background worker will do next for one LinkedIn lead:
// the AI service's worker-status answer, read into the monitor's record,
// and the texts the monitor shows of it (countdown, clock, ring progress).
//
// A date-time is ISO-8601 in local time (one that does not parse counts as
// absent); a seconds value is an integer, or a text of a decimal integer,
// else 0. The task times and seconds come from `next_task`, else from the
// answer's root; the queued tasks leave out the next one by its id.

#include "utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <string_view>

struct LinkedinUpNextItem {
    QString taskId;
    QString label;
    QString taskName;
    qint64 secondsRemaining = 0;

    // The label, else the task name, else "Queued task".
    QString title() const;
};

struct LinkedinWorkerStatus {
    QString uiState = QStringLiteral("Unknown");
    QString statusMessage;
    std::optional<QDateTime> firesAt;
    std::optional<QDateTime> dispatchedAt;
    qint64 secondsRemaining = 0;
    QString label;
    QString taskName;
    QString workerState = QStringLiteral("PENDING");
    QList<LinkedinUpNextItem> upNext;

    bool hasNextTask() const { return !taskName.isEmpty() || firesAt.has_value(); }
    // The label, else the status message, else "—".
    QString taskTitle() const;

    // None when the body is no JSON object.
    static std::optional<LinkedinWorkerStatus> fromBytes(const QByteArray& body);
};

// The answer's reading rules, for every record made of it: any value as
// text (none: empty), a date-time in local time (none when it does not
// parse), seconds (an integer or a decimal text, else 0).
namespace linkedin_worker_reading {
// The value of `key`; none when `o` is none or the value is absent or null.
const json::Value* present(const json::Object* o, std::string_view key);
QString textOf(const json::Value* v);
std::optional<QDateTime> timeOf(const json::Value* v);
qint64 secondsOf(const json::Value* v);
} // namespace linkedin_worker_reading

namespace linkedin_monitor {

// "0s" under a second; "1h 5m", "4m 7s", "42s".
QString countdown(std::chrono::seconds remaining);
// "09:05:03".
QString clock(const QDateTime& local);
// 1 − remaining ÷ total, within 0 to 1; 0 without a total.
double ringProgress(qint64 totalSeconds, std::chrono::seconds remaining);
// A countdown of more than this stands still until the next answer.
inline constexpr qint64 kTickingLimit = 3600;

} // namespace linkedin_monitor
