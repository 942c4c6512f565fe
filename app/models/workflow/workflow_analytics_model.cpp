#include "models/workflow/workflow_analytics_model.h"

#include "models/workflow/workflow_json.h"
#include "utils/json_nested_rows.h"
#include "utils/value_formatters.h"

#include <cmath>

namespace {

// The runs' records read in one pass over their members; the texts that
// repeat from run to run (statuses, events, steps' nodes) shared through the
// answer's pool.
const json::KeyTable& stepKeys()
{
    static const json::KeyTable keys { "node__label", "node__node_type", "status", "error" };
    return keys;
}

const json::KeyTable& runKeys()
{
    static const json::KeyTable keys { "id", "status", "trigger_event", "started_at", "error", "steps" };
    return keys;
}

const json::KeyTable& nodeStatKeys()
{
    static const json::KeyTable keys { "node_id", "label", "node_type", "action_type", "total", "success", "failed",
        "skipped", "delayed", "running", "avg_ms" };
    return keys;
}

const json::KeyTable& dailyRunKeys()
{
    static const json::KeyTable keys { "date", "completed", "failed", "skipped" };
    return keys;
}

const json::KeyTable& analyticsKeys()
{
    static const json::KeyTable keys { "workflow_id", "workflow_name", "workflow_status", "node_count", "edge_count",
        "top_stats", "trigger_stats", "action_node_stats", "delay_stats", "node_stats", "top_failed_nodes",
        "daily_runs", "hourly_heatmap", "recent_runs" };
    return keys;
}

// A step from `r` (Rule::Convert over stepKeys()).
RunStep readStep(const json::Reader& r, json::TextPool* pool)
{
    return { workflow_json::text(r, "node__label", pool), workflow_json::text(r, "node__node_type", pool),
        workflow_json::text(r, "status", pool), workflow_json::optText(r, "error", pool) };
}

// A run from `r` (Rule::Convert over runKeys()). `streamed`: its steps,
// read as the answer was parsed, where the run's list was (the reader
// holds an empty list there); without, read from the list.
RecentRun readRun(const json::Reader& r, json::TextPool* pool, QList<RunStep>* streamed = nullptr)
{
    RecentRun run;
    run.id = workflow_json::text(r, "id");
    run.status = workflow_json::text(r, "status", pool);
    run.triggerEvent = workflow_json::text(r, "trigger_event", pool);
    run.startedAt = workflow_json::date(r, "started_at");
    run.error = workflow_json::text(r, "error", pool);
    if (streamed) {
        if (const json::Value* steps = r.get("steps"); steps && steps->is_array())
            run.steps = std::move(*streamed);
        streamed->clear();
        return run;
    }
    run.steps = workflow_json::records<RunStep>(r, "steps",
        [pool](const json::Object& step) { return readStep(workflow_json::reader(step, stepKeys()), pool); });
    return run;
}

NodeStat readNodeStat(const json::Object& o, json::TextPool* pool)
{
    const auto r = workflow_json::reader(o, nodeStatKeys());
    NodeStat s;
    s.nodeId = workflow_json::text(r, "node_id");
    s.label = workflow_json::text(r, "label", pool);
    s.nodeType = workflow_json::text(r, "node_type", pool);
    s.actionType = workflow_json::text(r, "action_type", pool);
    workflow_json::readFields(r,
        { { "total", s.total }, { "success", s.success }, { "failed", s.failed }, { "skipped", s.skipped },
            { "delayed", s.delayed }, { "running", s.running }, { "avg_ms", s.avgMs } });
    return s;
}

} // namespace

namespace {

// A headline count (TopStats).
std::optional<qint64> statCount(const json::Reader& r, std::string_view key)
{
    return workflow_json::count(r, key);
}

// A figure that is a number from 0 up (`percent`: at most 100), or a text of one.
std::optional<double> statFigure(const json::Reader& r, std::string_view key, bool percent)
{
    const std::optional<double> n = workflow_json::optReal(r, key);
    if (!n || !std::isfinite(*n) || *n < 0 || (percent && !figure::isPercent(*n)))
        return std::nullopt;
    return n;
}

} // namespace

TopStats TopStats::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    TopStats s;
    s.totalRuns = statCount(r, "total_runs");
    s.completedRuns = statCount(r, "completed_runs");
    s.failedRuns = statCount(r, "failed_runs");
    s.skippedRuns = statCount(r, "skipped_runs");
    s.successRate = statFigure(r, "success_rate", true);
    s.avgDurationSec = statFigure(r, "avg_duration_sec", false);
    s.totalInvitations = statCount(r, "total_invitations");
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
    workflow_json::readFields(r,
        { { "label", s.label }, { "trigger_model", s.triggerModel }, { "trigger_event", s.triggerEvent },
            { "total_fires", s.totalFires }, { "fires_7d", s.fires7d }, { "fires_30d", s.fires30d } });
    s.daily = workflow_json::records<DailyCount>(r, "daily");
    return s;
}

NodeStat NodeStat::fromJson(const json::Object& o)
{
    return readNodeStat(o, nullptr);
}

DelayNodeStat DelayNodeStat::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    DelayNodeStat s;
    workflow_json::readFields(r,
        { { "label", s.label }, { "delay_amount", s.delayAmount }, { "delay_unit", s.delayUnit }, { "total", s.total },
            { "delayed", s.delayed }, { "success", s.success } });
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
    const auto r = workflow_json::reader(o, dailyRunKeys());
    const auto count = [&r](std::string_view key) { return workflow_json::count(r, key).value_or(-1); };
    return { workflow_json::text(r, "date"), count("completed"), count("failed"), count("skipped") };
}

HourlyHeat HourlyHeat::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::integer(r, "hour"), workflow_json::integer(r, "count") };
}

RunStep RunStep::fromJson(const json::Object& o)
{
    return readStep(workflow_json::reader(o, stepKeys()), nullptr);
}

RecentRun RecentRun::fromJson(const json::Object& o)
{
    return readRun(workflow_json::reader(o, runKeys()), nullptr);
}

namespace {

// All but the recent runs, from `o`; `pool` is the answer's.
WorkflowAnalyticsModel readAnalytics(const json::Object& o, json::TextPool& pool)
{
    const auto r = workflow_json::reader(o, analyticsKeys());
    const auto nodeStat = [&pool](const json::Object& n) { return readNodeStat(n, &pool); };
    WorkflowAnalyticsModel m;
    m.workflowId = workflow_json::text(r, "workflow_id");
    m.workflowName = workflow_json::text(r, "workflow_name");
    m.workflowStatus = workflow_json::text(r, "workflow_status");
    m.nodeCount = statCount(r, "node_count");
    m.edgeCount = statCount(r, "edge_count");
    if (const json::Value* t = r.get("top_stats"); t && t->is_object())
        m.topStats = TopStats::fromJson(t->get_object());
    m.triggerStats = workflow_json::records<TriggerStat>(r, "trigger_stats");
    m.actionNodeStats = workflow_json::records<NodeStat>(r, "action_node_stats", nodeStat);
    m.delayStats = workflow_json::records<DelayNodeStat>(r, "delay_stats");
    m.nodeStats = workflow_json::records<NodeStat>(r, "node_stats", nodeStat);
    m.topFailedNodes = workflow_json::records<FailedNode>(r, "top_failed_nodes");
    m.dailyRuns = workflow_json::records<DailyRun>(r, "daily_runs");
    m.hourlyHeatmap = workflow_json::records<HourlyHeat>(r, "hourly_heatmap");
    return m;
}

} // namespace

WorkflowAnalyticsModel WorkflowAnalyticsModel::fromJson(const json::Object& o)
{
    json::TextPool pool;
    WorkflowAnalyticsModel m = readAnalytics(o, pool);
    m.recentRuns = workflow_json::records<RecentRun>(workflow_json::reader(o, analyticsKeys()), "recent_runs",
        [&pool](const json::Object& run) { return readRun(workflow_json::reader(run, runKeys()), &pool); });
    return m;
}

std::optional<WorkflowAnalyticsModel> WorkflowAnalyticsModel::read(QByteArrayView body)
{
    // The records keep texts and numbers only: the answer is parsed into
    // the call's arena.
    // The recent runs, the most of it, are read as they are parsed, each
    // a reader over its values, and so are their steps, each before its
    // run; the rest is read from the document of the rest, where the runs'
    // list stands empty.
    json::TextPool pool;
    QList<RecentRun> runs;
    QList<RunStep> steps; // the run's being read
    qsizetype lastSteps = 0; // how many the run before had, as many made room for
    std::optional<WorkflowAnalyticsModel> model;
    const json::PageSinks sinks {
        [&](const json::Reader& run, std::size_t) {
            runs.push_back(readRun(run, &pool, &steps));
            lastSteps = runs.back().steps.size();
        },
        [](std::size_t) {}, // not a run: left out
        [&](std::size_t rows) { runs.reserve(qsizetype(std::min<std::size_t>(rows, 5000))); },
        [&](const json::Object& rest) {
            model = readAnalytics(rest, pool);
            model->recentRuns = std::move(runs);
        },
    };
    const json::NestedRowSinks runSteps {
        "steps",
        &stepKeys(),
        [&] {
            steps.clear();
            steps.reserve(std::min<qsizetype>(lastSteps, 1000));
        },
        [&](const json::Reader& step, std::size_t) { steps.push_back(readStep(step, &pool)); },
    };
    if (json::readTransientPage(body, "recent_runs", runKeys(), json::Rule::Convert, sinks, runSteps)
        == json::PageRead::RowsTwice) {
        // The document keeps the last of the lists under the key: read it whole.
        model.reset();
        json::readTransientObject(body, [&](const json::Object& o) { model = fromJson(o); });
    }
    return model;
}
