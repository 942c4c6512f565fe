/*
 * Loads four kinds of activity data through one ticketed slot and narrows the runs and timeline on
 * each read. Opening the controller starts fetchAll, which stores its answers in the observable
 * members; closing it invalidates the slot, so a late answer is dropped. The two filter methods
 * work on copies and leave the stored lists alone. fetchRunLogs stands apart: it hands its lines
 * to the caller and stores nothing.
 */
#include "controller/vendaro_v2/vendaro_v2_activity_controller.h"

#include <vector>

VendaroV2ActivityController::VendaroV2ActivityController() = default;
VendaroV2ActivityController::~VendaroV2ActivityController() = default;

void VendaroV2ActivityController::onInit()
{
    QCoro::connect(fetchAll(), this, [] {});
}

void VendaroV2ActivityController::onClose()
{
    m_all.invalidate();
}

QCoro::Task<> VendaroV2ActivityController::fetchAll()
{
    m_all.invalidate(); // a newer load supersedes the running one
    const quint64 ticket = *m_all.begin();
    isLoading = true;
    // The service is copied into this frame: the controller may go while a
    // request is out.
    const VendaroV2Service svc = service;
    const auto alive = lifetime().guard();
    // QCoro tasks start when they are created, so all four requests are out before the first
    // co_await.
    auto runsTask = svc.getActivityRuns();
    auto summaryTask = svc.getActivitySummary();
    auto timelineTask = svc.getActivityTimeline();
    auto logsTask = svc.getLogs(levelFilter.peek(), logsPageSize.peek());
    auto gotRuns = co_await std::move(runsTask);
    auto gotSummary = co_await std::move(summaryTask);
    auto gotTimeline = co_await std::move(timelineTask);
    auto gotLogs = co_await std::move(logsTask);
    // `alive` is tested first because m_all is a member and may be gone. A superseded load leaves
    // isLoading true for the newer one to clear.
    if (!alive || !m_all.finish(ticket))
        co_return;
    runs.assign(std::move(gotRuns.rows));
    unreadableRuns = gotRuns.unreadable;
    summary = std::move(gotSummary);
    timeline.assign(std::move(gotTimeline.rows));
    unreadableTimeline = gotTimeline.unreadable;
    logs.assign(std::move(gotLogs.entries));
    logsTotal = gotLogs.total;
    unreadableLogs = gotLogs.unreadable;
    isLoading = false;
}

QList<ActivityTimelineEntry> VendaroV2ActivityController::filteredTimeline() const
{
    const QString& level = levelFilter.value();
    const QString q = searchQuery.value().trimmed().toLower();
    QList<ActivityTimelineEntry> out;
    for (const ActivityTimelineEntry& e : timeline.value()) {
        // "success" stands for the kind "send" and "info" for "enrich", while "error" looks at the
        // error count. Another level, such as "all", drops nothing.
        if (level == u"success" && e.kind != u"send")
            continue;
        if (level == u"info" && e.kind != u"enrich")
            continue;
        if (level == u"error" && e.errors <= 0)
            continue;
        if (!q.isEmpty() && !e.note.toLower().contains(q) && !e.kind.toLower().contains(q))
            continue;
        out.append(e);
    }
    return out;
}

QList<ActivityRun> VendaroV2ActivityController::filteredRuns() const
{
    const QString& level = levelFilter.value();
    const QString q = searchQuery.value().trimmed().toLower();
    QList<ActivityRun> out;
    for (const ActivityRun& r : runs.value()) {
        // Of the levels, "error" alone narrows the runs; "success" and "info" keep them all.
        if (level == u"error" && r.errors <= 0)
            continue;
        if (!q.isEmpty() && !r.runId.toLower().contains(q)) {
            const bool byEvent = std::any_of(r.byEvent.cbegin(), r.byEvent.cend(),
                [&](const QPair<QString, qint64>& e) { return e.first.toLower().contains(q); });
            if (!byEvent)
                continue;
        }
        out.append(r);
    }
    return out;
}

void VendaroV2ActivityController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

// `run` is taken by value so that it lives in the coroutine's frame across the awaits. No member
// is touched after the first one, so no lifetime guard is needed.
QCoro::Task<VendaroV2ActivityController::RunLines> VendaroV2ActivityController::fetchRunLogs(ActivityRun run) const
{
    const VendaroV2Service svc = service;
    QStringList events;
    for (const auto& [event, count] : run.byEvent)
        if (event != u"sweep_start" && event != u"sweep_done")
            events << event;
    std::vector<QCoro::Task<VendaroRows<ActivityLogEntry>>> tasks;
    tasks.reserve(std::size_t(events.size()));
    for (const QString& event : events)
        tasks.push_back(svc.getRunLogs(run.runId, event));
    RunLines out;
    // tasks[i] belongs to events[i], and awaiting by index keeps the event order whichever answer
    // comes first.
    for (qsizetype i = 0; i < events.size(); ++i) {
        VendaroRows<ActivityLogEntry> lines = co_await std::move(tasks[std::size_t(i)]);
        out.events.append({ events.at(i), std::move(lines.rows) });
        out.unreadable += lines.unreadable;
    }
    co_return out;
}
