#pragma once

// The worker-status answer as the compact monitor sheet reads it: the next
// task kept as its own record (its worker state empty when absent), every
// queued entry listed (the next task too), `checked_at` kept, the root
// seconds used only without a `next_task` object. The sheet's texts too.

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

struct WorkerSheetAction {
    QString label;
    std::optional<QDateTime> scheduledAt;
    std::optional<QDateTime> dispatchedAt;
    QString workerState;
    qint64 secondsRemaining = 0;
};

struct WorkerSheetUpNext {
    QString taskName;
    QString label;
    qint64 secondsRemaining = 0;
};

struct WorkerSheetStatus {
    QString uiState = QStringLiteral("Unknown");
    QString statusMessage;
    qint64 secondsRemaining = 0;
    std::optional<QDateTime> checkedAt;
    std::optional<WorkerSheetAction> nextTask;
    QList<WorkerSheetUpNext> upNext;

    // What the countdown starts from: the next task's seconds, else the root's.
    qint64 countdownSeconds() const { return nextTask ? nextTask->secondsRemaining : secondsRemaining; }

    // None when the body is no JSON object.
    static std::optional<WorkerSheetStatus> fromBytes(const QByteArray& body);
};

namespace worker_sheet {

// "9:05 PM".
QString checkedTime(const QDateTime& local);
// "09 : 05 : 03 PM".
QString longTime(const QDateTime& local);
// "0s" under a second; "2h 0m", "4m 07s", "42s".
QString countdown(std::chrono::milliseconds remaining);
// "in 2 min" (halves away from zero, 1 to 59) under an hour; "in 1h",
// "in 1h 30m".
QString upNextTime(qint64 seconds);
// Each space-separated word with a capital first letter and the rest small.
QString capitalizeWords(const QString& text);
QColor statusColour(const QString& uiState);
// A Material icon name by the task's kind.
QString upNextIcon(const QString& taskName);

} // namespace worker_sheet
