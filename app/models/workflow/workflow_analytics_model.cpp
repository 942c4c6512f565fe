#include "models/workflow/workflow_analytics_model.h"

#include "models/workflow/workflow_json.h"

TopStats TopStats::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    TopStats s;
    s.totalRuns = workflow_json::integer(r, "total_runs");
    s.completedRuns = workflow_json::integer(r, "completed_runs");
    s.failedRuns = workflow_json::integer(r, "failed_runs");
    s.skippedRuns = workflow_json::integer(r, "skipped_runs");
    s.successRate = workflow_json::real(r, "success_rate");
    s.avgDurationSec = workflow_json::real(r, "avg_duration_sec");
    s.totalInvitations = workflow_json::integer(r, "total_invitations");
    return s;
}

DailyCount DailyCount::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::text(r, "date"), workflow_json::integer(r, "count") };
}

TriggerStat TriggerStat::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    TriggerStat s;
    s.label = workflow_json::text(r, "label");
    s.triggerModel = workflow_json::text(r, "trigger_model");
    s.triggerEvent = workflow_json::text(r, "trigger_event");
    s.totalFires = workflow_json::integer(r, "total_fires");
    s.fires7d = workflow_json::integer(r, "fires_7d");
    s.fires30d = workflow_json::integer(r, "fires_30d");
    s.daily = workflow_json::records<DailyCount>(r, "daily");
    return s;
}

NodeStat NodeStat::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    NodeStat s;
    s.nodeId = workflow_json::text(r, "node_id");
    s.label = workflow_json::text(r, "label");
    s.nodeType = workflow_json::text(r, "node_type");
    s.actionType = workflow_json::text(r, "action_type");
    s.total = workflow_json::integer(r, "total");
    s.success = workflow_json::integer(r, "success");
    s.failed = workflow_json::integer(r, "failed");
    s.skipped = workflow_json::integer(r, "skipped");
    s.delayed = workflow_json::integer(r, "delayed");
    s.running = workflow_json::integer(r, "running");
    s.avgMs = workflow_json::optReal(r, "avg_ms");
    return s;
}

DelayNodeStat DelayNodeStat::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    DelayNodeStat s;
    s.label = workflow_json::text(r, "label");
    s.delayAmount = workflow_json::integer(r, "delay_amount");
    s.delayUnit = workflow_json::text(r, "delay_unit");
    s.total = workflow_json::integer(r, "total");
    s.delayed = workflow_json::integer(r, "delayed");
    s.success = workflow_json::integer(r, "success");
    return s;
}

QString DelayNodeStat::delayLabel() const
{
    return delayAmount >= 1 ? QString::number(delayAmount) + u' ' + delayUnit : delayUnit;
}

FailedNode FailedNode::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::text(r, "node_id"), workflow_json::text(r, "label"), workflow_json::text(r, "node_type"),
        workflow_json::integer(r, "fail_count"), workflow_json::text(r, "last_error") };
}

DailyRun DailyRun::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::text(r, "date"), workflow_json::integer(r, "completed"),
        workflow_json::integer(r, "failed"), workflow_json::integer(r, "skipped") };
}

HourlyHeat HourlyHeat::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::integer(r, "hour"), workflow_json::integer(r, "count") };
}

RunStep RunStep::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::text(r, "node__label"), workflow_json::text(r, "node__node_type"),
        workflow_json::text(r, "status"), workflow_json::optText(r, "error") };
}

RecentRun RecentRun::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    RecentRun run;
    run.id = workflow_json::text(r, "id");
    run.status = workflow_json::text(r, "status");
    run.triggerEvent = workflow_json::text(r, "trigger_event");
    run.startedAt = workflow_json::date(r, "started_at");
    run.error = workflow_json::text(r, "error");
    run.steps = workflow_json::records<RunStep>(r, "steps");
    return run;
}

WorkflowAnalyticsModel WorkflowAnalyticsModel::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    WorkflowAnalyticsModel m;
    m.workflowId = workflow_json::text(r, "workflow_id");
    m.workflowName = workflow_json::text(r, "workflow_name");
    m.workflowStatus = workflow_json::text(r, "workflow_status");
    m.nodeCount = workflow_json::integer(r, "node_count");
    m.edgeCount = workflow_json::integer(r, "edge_count");
    if (const json::Value* t = r.get("top_stats"); t && t->is_object())
        m.topStats = TopStats::fromJson(t->get_object());
    m.triggerStats = workflow_json::records<TriggerStat>(r, "trigger_stats");
    m.actionNodeStats = workflow_json::records<NodeStat>(r, "action_node_stats");
    m.delayStats = workflow_json::records<DelayNodeStat>(r, "delay_stats");
    m.nodeStats = workflow_json::records<NodeStat>(r, "node_stats");
    m.topFailedNodes = workflow_json::records<FailedNode>(r, "top_failed_nodes");
    m.dailyRuns = workflow_json::records<DailyRun>(r, "daily_runs");
    m.hourlyHeatmap = workflow_json::records<HourlyHeat>(r, "hourly_heatmap");
    m.recentRuns = workflow_json::records<RecentRun>(r, "recent_runs");
    return m;
}
