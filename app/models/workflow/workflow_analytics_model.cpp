#include "models/workflow/workflow_analytics_model.h"

#include "models/workflow/workflow_json.h"

using namespace workflow_json;

TopStats TopStats::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    TopStats s;
    s.totalRuns = integer(r, "total_runs");
    s.completedRuns = integer(r, "completed_runs");
    s.failedRuns = integer(r, "failed_runs");
    s.skippedRuns = integer(r, "skipped_runs");
    s.successRate = real(r, "success_rate");
    s.avgDurationSec = real(r, "avg_duration_sec");
    s.totalInvitations = integer(r, "total_invitations");
    return s;
}

DailyCount DailyCount::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { text(r, "date"), integer(r, "count") };
}

TriggerStat TriggerStat::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    TriggerStat s;
    s.label = text(r, "label");
    s.triggerModel = text(r, "trigger_model");
    s.triggerEvent = text(r, "trigger_event");
    s.totalFires = integer(r, "total_fires");
    s.fires7d = integer(r, "fires_7d");
    s.fires30d = integer(r, "fires_30d");
    s.daily = records<DailyCount>(r, "daily");
    return s;
}

NodeStat NodeStat::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    NodeStat s;
    s.nodeId = text(r, "node_id");
    s.label = text(r, "label");
    s.nodeType = text(r, "node_type");
    s.actionType = text(r, "action_type");
    s.total = integer(r, "total");
    s.success = integer(r, "success");
    s.failed = integer(r, "failed");
    s.skipped = integer(r, "skipped");
    s.delayed = integer(r, "delayed");
    s.running = integer(r, "running");
    s.avgMs = optReal(r, "avg_ms");
    return s;
}

DelayNodeStat DelayNodeStat::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    DelayNodeStat s;
    s.label = text(r, "label");
    s.delayAmount = integer(r, "delay_amount");
    s.delayUnit = text(r, "delay_unit");
    s.total = integer(r, "total");
    s.delayed = integer(r, "delayed");
    s.success = integer(r, "success");
    return s;
}

QString DelayNodeStat::delayLabel() const
{
    return delayAmount >= 1 ? QString::number(delayAmount) + u' ' + delayUnit : delayUnit;
}

FailedNode FailedNode::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { text(r, "node_id"), text(r, "label"), text(r, "node_type"), integer(r, "fail_count"),
        text(r, "last_error") };
}

DailyRun DailyRun::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { text(r, "date"), integer(r, "completed"), integer(r, "failed"), integer(r, "skipped") };
}

HourlyHeat HourlyHeat::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { integer(r, "hour"), integer(r, "count") };
}

RunStep RunStep::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { text(r, "node__label"), text(r, "node__node_type"), text(r, "status"), optText(r, "error") };
}

RecentRun RecentRun::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    RecentRun run;
    run.id = text(r, "id");
    run.status = text(r, "status");
    run.triggerEvent = text(r, "trigger_event");
    run.startedAt = date(r, "started_at");
    run.error = text(r, "error");
    run.steps = records<RunStep>(r, "steps");
    return run;
}

WorkflowAnalyticsModel WorkflowAnalyticsModel::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    WorkflowAnalyticsModel m;
    m.workflowId = text(r, "workflow_id");
    m.workflowName = text(r, "workflow_name");
    m.workflowStatus = text(r, "workflow_status");
    m.nodeCount = integer(r, "node_count");
    m.edgeCount = integer(r, "edge_count");
    if (const json::Value* t = r.get("top_stats"); t && t->is_object())
        m.topStats = TopStats::fromJson(t->get_object());
    m.triggerStats = records<TriggerStat>(r, "trigger_stats");
    m.actionNodeStats = records<NodeStat>(r, "action_node_stats");
    m.delayStats = records<DelayNodeStat>(r, "delay_stats");
    m.nodeStats = records<NodeStat>(r, "node_stats");
    m.topFailedNodes = records<FailedNode>(r, "top_failed_nodes");
    m.dailyRuns = records<DailyRun>(r, "daily_runs");
    m.hourlyHeatmap = records<HourlyHeat>(r, "hourly_heatmap");
    m.recentRuns = records<RecentRun>(r, "recent_runs");
    return m;
}
