#pragma once

// The run analytics the server computes for one workflow (GET
// /workflows/{id}/analytics/): identity and status, headline counters,
// per-node statistics, daily and hourly run counts, the nodes that fail most
// and the latest runs with their steps. Every key is read leniently
// (workflow_json.h); nothing in the answer can make the record fail.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The headline figures. A count is an integer from 0 up (or its text), the
// rate a percentage from 0 to 100, the duration seconds from 0 up; a
// figure missing, null, of another kind or out of its range is none, shown
// as "—" and never as a zero (no `top_stats` object: all none).
struct TopStats {
    std::optional<qint64> totalRuns;
    std::optional<qint64> completedRuns;
    std::optional<qint64> failedRuns;
    std::optional<qint64> skippedRuns;
    std::optional<double> successRate; // a percentage
    std::optional<double> avgDurationSec;
    std::optional<qint64> totalInvitations;

    static TopStats fromJson(const json::Object& o);
};

struct DailyCount {
    QString date;
    qint64 count = 0;
    static DailyCount fromJson(const json::Object& o);
};

struct TriggerStat {
    QString label;
    QString triggerModel;
    QString triggerEvent;
    qint64 totalFires = 0;
    qint64 fires7d = 0;
    qint64 fires30d = 0;
    QList<DailyCount> daily;
    static TriggerStat fromJson(const json::Object& o);
};

struct NodeStat {
    QString nodeId;
    QString label;
    QString nodeType;
    QString actionType;
    qint64 total = 0;
    qint64 success = 0;
    qint64 failed = 0;
    qint64 skipped = 0;
    qint64 delayed = 0;
    qint64 running = 0;
    std::optional<double> avgMs;
    static NodeStat fromJson(const json::Object& o);
};

struct DelayNodeStat {
    QString label;
    qint64 delayAmount = 0;
    QString delayUnit;
    qint64 total = 0;
    qint64 delayed = 0;
    qint64 success = 0;
    static DelayNodeStat fromJson(const json::Object& o);
    // "3 days"; the unit alone when the amount is below 1.
    QString delayLabel() const;
};

struct FailedNode {
    QString nodeId;
    QString label;
    QString nodeType;
    qint64 failCount = 0;
    QString lastError;
    static FailedNode fromJson(const json::Object& o);
};

struct DailyRun {
    QString date;
    // -1: the answer held no count.
    qint64 completed = 0;
    qint64 failed = 0;
    qint64 skipped = 0;
    static DailyRun fromJson(const json::Object& o);
};

struct HourlyHeat {
    qint64 hour = 0;
    qint64 count = 0;
    static HourlyHeat fromJson(const json::Object& o);
};

struct RunStep {
    QString nodeLabel; // "node__label"
    QString nodeType; // "node__node_type"
    QString status;
    std::optional<QString> error;
    static RunStep fromJson(const json::Object& o);
};

struct RecentRun {
    QString id;
    QString status;
    QString triggerEvent;
    std::optional<QDateTime> startedAt;
    QString error;
    QList<RunStep> steps;
    static RecentRun fromJson(const json::Object& o);
};

struct WorkflowAnalyticsModel {
    QString workflowId;
    QString workflowName;
    QString workflowStatus;
    // Counts as TopStats reads them: none unless a whole number from 0 up.
    std::optional<qint64> nodeCount;
    std::optional<qint64> edgeCount;
    TopStats topStats;
    QList<TriggerStat> triggerStats;
    QList<NodeStat> actionNodeStats;
    QList<DelayNodeStat> delayStats;
    QList<NodeStat> nodeStats;
    QList<FailedNode> topFailedNodes;
    QList<DailyRun> dailyRuns;
    QList<HourlyHeat> hourlyHeatmap;
    QList<RecentRun> recentRuns;

    static WorkflowAnalyticsModel fromJson(const json::Object& o);
    // An answer's bytes; none when they are no JSON object.
    static std::optional<WorkflowAnalyticsModel> read(QByteArrayView body);
};
