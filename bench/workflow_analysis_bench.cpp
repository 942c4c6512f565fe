// The workflow analysis records: an analytics answer with 500 recent runs
// and a definition of 500 nodes, read into their records and (the
// definition) written back, against a plain Boost.JSON parse and serialise
// of the same bytes (the floor: no records).

#include "models/workflow/workflow_analytics_model.h"
#include "models/workflow/workflow_detail_model.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>

namespace {

// The static local is filled by the lambda on the first call and handed out by reference after
// that, so the benchmarks all work on the same bytes. They fetch it ahead of their loops, which
// keeps the building out of the timing.
const QByteArray& analyticsBody()
{
    static const QByteArray body = [] {
        // 500 runs of 6 steps give 3000 step objects, far more than the 40 node rows and 30 daily
        // rows below. The step type alternates with s % 2: step 0 is a delay, step 1 an email. A
        // step's error is null while a run's is an empty string, so the reader meets both forms.
        json::Array runs;
        for (int i = 0; i < 500; ++i) {
            json::Array steps;
            for (int s = 0; s < 6; ++s)
                steps.push_back(json::Object { { "node__label", "Step " + std::to_string(s) },
                    { "node__node_type", s % 2 ? "email" : "delay" }, { "status", "success" }, { "error", nullptr } });
            runs.push_back(json::Object { { "id", "run-" + std::to_string(i) }, { "status", "completed" },
                { "trigger_event", "create" }, { "trigger_id", i }, { "started_at", "2026-12-01T10:00:00Z" },
                { "duration_sec", 95.5 }, { "error", "" }, { "steps", std::move(steps) } });
        }
        json::Array nodes;
        for (int i = 0; i < 40; ++i)
            nodes.push_back(json::Object { { "node_id", "n" + std::to_string(i) }, { "label", "Node" },
                { "node_type", "email" }, { "action_type", "" }, { "total", 1000 }, { "success", 990 },
                { "failed", 10 }, { "skipped", 0 }, { "delayed", 0 }, { "running", 0 }, { "avg_ms", 1200.5 } });
        json::Array daily;
        // The day is 10 + d % 20, which stays within 10 to 29 and so has two digits and exists in
        // November. The 30 entries cover 20 dates: d = 3 and d = 23 both give 2026-11-13.
        for (int d = 0; d < 30; ++d)
            daily.push_back(json::Object { { "date", "2026-11-" + std::to_string(10 + d % 20) }, { "completed", d },
                { "failed", 1 }, { "skipped", 0 } });
        json::Object o { { "workflow_id", "101" }, { "workflow_name", "New lead nurture" },
            { "workflow_status", "active" }, { "node_count", 500 }, { "edge_count", 499 },
            { "top_stats", json::Object { { "total_runs", 1842 }, { "success_rate", 83.1 } } },
            { "node_stats", std::move(nodes) }, { "daily_runs", std::move(daily) },
            { "recent_runs", std::move(runs) } };
        return json::serialize(o);
    }();
    return body;
}

const QByteArray& definitionBody()
{
    static const QByteArray body = [] {
        json::Array nodes;
        json::Array edges;
        // pos_x is an integer and pos_y a double, so node 2 sits at 122 and 161.0 and both kinds
        // of number are read. The null fields, the nested filter array and the config object make
        // a node more than a flat row of texts.
        for (int i = 0; i < 500; ++i) {
            nodes.push_back(json::Object { { "id", "n" + std::to_string(i) }, { "node_type", "email" },
                { "label", "Welcome e-mail " + std::to_string(i) }, { "description", nullptr }, { "pos_x", 120 + i },
                { "pos_y", 80.5 * i }, { "condition_logic", "AND" },
                { "condition_filters",
                    json::Array {
                        json::Object { { "field", "stage" }, { "operator", "eq" }, { "value", "qualified" } } } },
                { "delay_amount", nullptr }, { "action_config", json::Object { { "template", 7 } } },
                { "webhook_method", "POST" } });
            // Node 0 has nothing before it, so the edges begin at i = 1 and link the nodes into
            // one chain: e1 runs from n0 to n1, e499 from n498 to n499. That makes 499 edges, the
            // edge_count given in the analytics body.
            if (i > 0)
                edges.push_back(
                    json::Object { { "id", "e" + std::to_string(i) }, { "source_id", "n" + std::to_string(i - 1) },
                        { "target_id", "n" + std::to_string(i) }, { "label", "" }, { "edge_order", 0 } });
        }
        json::Object o { { "id", "101" }, { "name", "New lead nurture" }, { "status", "active" },
            { "viewport", json::Object { { "x", 0 }, { "y", 0 }, { "zoom", 1 } } }, { "nodes", std::move(nodes) },
            { "edges", std::move(edges) }, { "run_count", 1842 }, { "send_window_active", true },
            { "send_window_start", "08:00" }, { "updated_at", "2026-12-01T10:00:00Z" } };
        return json::serialize(o);
    }();
    return body;
}

// Both bodies are read but only the definition is written back. plainParseAndSerialise and
// readOverPlainRatio split the work the same way, so a change here has to be made there too, or
// the figures no longer compare.
void readAnalyticsAndDefinition(benchmark::State& state)
{
    const QByteArray& a = analyticsBody();
    const QByteArray& d = definitionBody();
    for (auto _ : state) {
        const auto analytics = WorkflowAnalyticsModel::read(a);
        const auto definition = WorkflowDetailModel::read(d);
        const QByteArray back = definition->toJsonText();
        // Passing the sizes on gives the results a use, so the compiler cannot drop the work that
        // made them.
        benchmark::DoNotOptimize(analytics->recentRuns.size());
        benchmark::DoNotOptimize(back.size());
    }
    // Counts the bytes read, not the text written back. The plain benchmark uses the same sum, so
    // the two rates can be set side by side.
    state.SetBytesProcessed(state.iterations() * (a.size() + d.size()));
}

void plainParseAndSerialise(benchmark::State& state)
{
    const QByteArray& a = analyticsBody();
    const QByteArray& d = definitionBody();
    for (auto _ : state) {
        // The view points into the QByteArray's own buffer, so no copy of the text is timed along
        // with the parse.
        const boost::json::value av
            = boost::json::parse(boost::json::string_view(a.constData(), std::size_t(a.size())));
        const boost::json::value dv
            = boost::json::parse(boost::json::string_view(d.constData(), std::size_t(d.size())));
        const std::string back = boost::json::serialize(dv);
        benchmark::DoNotOptimize(av.is_object());
        benchmark::DoNotOptimize(back.size());
    }
    state.SetBytesProcessed(state.iterations() * (a.size() + d.size()));
}

// Both in one loop, each timed on its own, for their ratio on a shared
// machine: the records' read and write over the plain parse and serialise.
void readOverPlainRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray& a = analyticsBody();
    const QByteArray& d = definitionBody();
    Clock::duration plain {}, records {};
    for (auto _ : state) {
        // The inner block ends before the next clock reading, so freeing the parsed values counts
        // towards the side that made them. Without it, both sides' results would live to the end
        // of the iteration and their release would be timed by neither.
        const auto t0 = Clock::now();
        {
            const boost::json::value av
                = boost::json::parse(boost::json::string_view(a.constData(), std::size_t(a.size())));
            const boost::json::value dv
                = boost::json::parse(boost::json::string_view(d.constData(), std::size_t(d.size())));
            const std::string back = boost::json::serialize(dv);
            benchmark::DoNotOptimize(av.is_object());
            benchmark::DoNotOptimize(back.size());
        }
        const auto t1 = Clock::now();
        {
            const auto analytics = WorkflowAnalyticsModel::read(a);
            const auto definition = WorkflowDetailModel::read(d);
            const QByteArray back = definition->toJsonText();
            benchmark::DoNotOptimize(analytics->recentRuns.size());
            benchmark::DoNotOptimize(back.size());
        }
        const auto t2 = Clock::now();
        plain += t1 - t0;
        records += t2 - t1;
    }
    // p and r are totals over the whole loop. kAvgIterations divides the first two counters by the
    // iteration count, while the ratio is taken from the totals: 200 ms plain and 240 ms records
    // over 100 iterations show as 2, 2.4 and 1.2.
    const double p = std::chrono::duration<double, std::milli>(plain).count();
    const double r = std::chrono::duration<double, std::milli>(records).count();
    state.counters["plain_ms"] = benchmark::Counter(p, benchmark::Counter::kAvgIterations);
    state.counters["records_ms"] = benchmark::Counter(r, benchmark::Counter::kAvgIterations);
    state.counters["records_over_plain"] = p > 0 ? r / p : 0; // goal: <= 1.3
}

} // namespace

BENCHMARK(readAnalyticsAndDefinition)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParseAndSerialise)->Unit(benchmark::kMillisecond);
BENCHMARK(readOverPlainRatio)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
