// The workflow records read from their JSON forms and written back.

#include "controller/workflow/workflow_analysis_controller.h"
#include "models/workflow/workflow_analytics_model.h"
#include "models/workflow/workflow_detail_model.h"
#include "models/workflow/workflow_run_models.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Parses a test's JSON literal. ASSERT can't be used here, since it needs a function that returns
// void, so a literal that doesn't parse records a failure with its text and the caller carries on
// with an empty object.
json::Object obj(const char* text)
{
    auto o = json::parseObject(QByteArray(text));
    EXPECT_TRUE(o) << text;
    return o.value_or(json::Object {});
}

// The tests compare this text rather than the object, so key order and the spelling of numbers
// count too: 120 held as a real comes out as 1.2E2.
QByteArray written(const json::Object& o)
{
    return json::serialize(o);
}

// `got` holds the runs of `want`, field by field.
void expectSameRuns(const QList<RecentRun>& got, const QList<RecentRun>& want)
{
    // The sizes must agree before `got` is indexed. A failed ASSERT leaves this helper alone, not
    // the test that called it, so checks after the call still run.
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        const RecentRun& x = want[i];
        const RecentRun& y = got[i];
        EXPECT_EQ(y.id, x.id);
        EXPECT_EQ(y.status, x.status);
        EXPECT_EQ(y.triggerEvent, x.triggerEvent);
        EXPECT_EQ(y.startedAt, x.startedAt);
        EXPECT_EQ(y.error, x.error);
        // Guards the inner indexing in the same way. A mismatch here also ends the comparison of
        // the runs that follow.
        ASSERT_EQ(y.steps.size(), x.steps.size());
        for (qsizetype s = 0; s < x.steps.size(); ++s) {
            EXPECT_EQ(y.steps[s].nodeLabel, x.steps[s].nodeLabel);
            EXPECT_EQ(y.steps[s].nodeType, x.steps[s].nodeType);
            EXPECT_EQ(y.steps[s].status, x.steps[s].status);
            EXPECT_EQ(y.steps[s].error, x.steps[s].error);
        }
    }
}

} // namespace

// One definition mixes good, null and unreadable values. It is checked field by field, then as
// written text, and at last read again from its own output.
TEST(WorkflowDefinitionRecord, readsLenientlyAndWritesBackInTheServersOrder)
{
    const auto d = WorkflowDetailModel::fromJson(obj(R"({"id": 7, "name": "Nurture", "run_count": "12",
        "random_delay_min": "5", "random_delay_max": "abc", "send_window_start": null,
        "nodes": [{"id": "n1", "node_type": "email", "pos_x": 120, "pos_y": "40.5", "delay_amount": 2,
                   "action_config": {"k": 1}, "condition_filters": [{"field": "stage", "operator": "eq",
                   "value": 3}, 5]}, "not a node"],
        "edges": [{"id": "e1", "source_id": "n1", "target_id": "n2", "edge_order": "1"}],
        "updated_at": "not a date", "created_by_name": "Priya"})"));
    // `d` is dereferenced in the checks below, so a refused read has to stop the test here.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, QStringLiteral("7"));
    // The count came as the text "12" and is held as a number.
    EXPECT_EQ(d->runCount, 12);
    EXPECT_EQ(d->randomDelayMin, 5);
    // "abc" is no number, so the delay falls to 0 and the read goes on. That 0 is then a real
    // value: it is written back as `"random_delay_max":0` below.
    EXPECT_EQ(d->randomDelayMax, 0);
    // A null start and an unreadable date both read as not set, and neither refuses the
    // definition.
    EXPECT_FALSE(d->sendWindowStart);
    EXPECT_FALSE(d->updatedAt);
    // There is no viewport in the input, so its zoom takes the default of 1, not 0.
    EXPECT_EQ(d->viewport.zoom, 1.0);
    // The text "not a node" is dropped from the list, which leaves n1 alone.
    ASSERT_EQ(d->nodes.size(), 1);
    EXPECT_EQ(d->nodes[0].posY, 40.5);
    ASSERT_EQ(d->nodes[0].conditionFilters.size(), 1);
    // A filter's value is held as text, so the number 3 becomes "3". The bare 5 next to the filter
    // is no object and is left out.
    EXPECT_EQ(d->nodes[0].conditionFilters[0].value, QStringLiteral("3"));
    EXPECT_EQ(d->edges[0].edgeOrder, 1);

    // Key order, reals for positions, empty texts and nulls for what was missing.
    const QByteArray out = written(d->toJson());
    // Text compared from its first byte pins the key order. The description and status were not in
    // the input and are written as empty texts, not left out.
    EXPECT_TRUE(out.startsWith(R"({"id":"7","name":"Nurture","description":"","status":"",)")) << out.constData();
    // Reals are written with an exponent, so 0 is 0E0 and 1 is 1E0. The defaults are written
    // although the input had no viewport.
    EXPECT_TRUE(out.contains(R"("viewport":{"x":0E0,"y":0E0,"zoom":1E0})")) << out.constData();
    EXPECT_TRUE(out.contains(R"("pos_x":1.2E2)")) << out.constData();
    EXPECT_TRUE(out.contains(R"("webhook_method":"")")) << out.constData();
    EXPECT_TRUE(out.contains(R"("action_config":{"k":1})")) << out.constData();
    // The input had field, operator, value; the output has field, value, operator, and the value
    // stays the text it was turned into.
    EXPECT_TRUE(out.contains(R"("condition_filters":[{"field":"stage","value":"3","operator":"eq"}])"))
        << out.constData();
    // endsWith pins the closing keys. Parts of the send window that are not set are written as
    // null, unlike the empty texts used for description and status.
    EXPECT_TRUE(out.endsWith(
        R"("send_window_active":null,"send_window_start":null,"send_window_end":null,"send_window_timezone":null,"random_delay_min":5,"random_delay_max":0})"))
        << out.constData();
    // Both keys were in the input, and neither is sent back.
    EXPECT_FALSE(out.contains("updated_at"));
    EXPECT_FALSE(out.contains("created_by_name"));

    // Written back and read again, it is the same definition.
    const auto again = WorkflowDetailModel::fromJson(d->toJson());
    ASSERT_TRUE(again);
    // The first pass settles the lenient forms, such as "5" to 5 for the smallest delay. From then
    // on, reading and writing must change nothing, down to the byte.
    EXPECT_EQ(written(again->toJson()), out);
}

// Wrong kinds of viewport and nodes fall back to defaults, while a send-window flag that is
// neither a boolean nor null refuses the whole definition.
TEST(WorkflowDefinitionRecord, viewportNodesAndTheStrictSendWindowFlag)
{
    struct Case {
        const char* json;
        bool reads;
        double x, y, zoom;
        int nodes;
    };
    // A viewport object with x alone gets zoom 0, but a viewport that is no object gets the
    // default zoom of 1. An empty object still counts as a node. In the refused rows the numbers
    // are fillers, since the loop moves on before it reads them.
    const Case cases[] = {
        { R"({"viewport": {"x": 10}})", true, 10, 0, 0, 0 },
        { R"({"viewport": [1, 2]})", true, 0, 0, 1, 0 },
        { R"({"nodes": {"id": "n1"}})", true, 0, 0, 1, 0 },
        { R"({"send_window_active": true, "nodes": [{}]})", true, 0, 0, 1, 1 },
        { R"({"send_window_active": null})", true, 0, 0, 1, 0 },
        { R"({"send_window_active": "true"})", false, 0, 0, 0, 0 },
        { R"({"send_window_active": 1})", false, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        QString error;
        const auto d = WorkflowDetailModel::fromJson(obj(c.json), &error);
        ASSERT_EQ(bool(d), c.reads) << c.json;
        if (!d) {
            // A refusal has to say why, and there is no definition to look at afterwards, so the
            // row ends here.
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(d->viewport.x, c.x) << c.json;
        EXPECT_EQ(d->viewport.y, c.y) << c.json;
        EXPECT_EQ(d->viewport.zoom, c.zoom) << c.json;
        EXPECT_EQ(d->nodes.size(), c.nodes) << c.json;
        // Nodes are written as a list even where the input had none or held an object.
        EXPECT_TRUE(d->toJson().at("nodes").is_array());
    }
}

// fromJson gives the model itself here, not an optional, so a bad value can show only as an absent
// or defaulted field.
TEST(WorkflowAnalyticsRecord, defaultsAndLenientNumbers)
{
    const auto a = WorkflowAnalyticsModel::fromJson(obj(R"({"workflow_id": 101, "node_count": "7",
        "top_stats": [1], "daily_runs": [{"date": "2026-12-01", "completed": 3}, 42, {"date": "2026-12-02"}],
        "node_stats": [{"avg_ms": null}, {"avg_ms": 1200}, {"avg_ms": "slow"}, {"avg_ms": "15.5"}],
        "recent_runs": [{"started_at": "yesterday"}, {"started_at": "2026-12-01T10:00:00Z",
                         "steps": [{"node__label": "Welcome", "node__node_type": "email"}]}],
        "delay_stats": [{"delay_amount": 0, "delay_unit": "hours"}, {"delay_amount": 2, "delay_unit": "days"}]})"));
    EXPECT_EQ(a.workflowId, QStringLiteral("101"));
    EXPECT_EQ(a.nodeCount, 7);
    // No top_stats object: no figure at all, never zeros.
    EXPECT_FALSE(a.topStats.totalRuns);
    EXPECT_FALSE(a.topStats.successRate);
    // The 42 between the two days is dropped and the order kept, so index 1 is the second of
    // December.
    ASSERT_EQ(a.dailyRuns.size(), 2);
    EXPECT_EQ(a.dailyRuns[1].date, QStringLiteral("2026-12-02"));
    ASSERT_EQ(a.nodeStats.size(), 4);
    // Of the four averages, null and "slow" give none, while 1200 and "15.5" give numbers. None is
    // kept apart from 0, which would read as a measured time.
    EXPECT_FALSE(a.nodeStats[0].avgMs);
    EXPECT_EQ(a.nodeStats[1].avgMs, 1200.0);
    EXPECT_FALSE(a.nodeStats[2].avgMs);
    EXPECT_EQ(a.nodeStats[3].avgMs, 15.5);
    // An unreadable start time costs the run that time, not its place in the list.
    EXPECT_FALSE(a.recentRuns[0].startedAt);
    ASSERT_TRUE(a.recentRuns[1].startedAt);
    // The step keys have a double underscore in the JSON, `node__label` and `node__node_type`.
    EXPECT_EQ(a.recentRuns[1].steps[0].nodeLabel, QStringLiteral("Welcome"));
    // An amount of 0 is left out of the label, so 0 hours reads "hours" where 2 days reads "2
    // days".
    EXPECT_EQ(a.delayStats[0].delayLabel(), QStringLiteral("hours"));
    EXPECT_EQ(a.delayStats[1].delayLabel(), QStringLiteral("2 days"));

    // A figure is a number or its text, in its range; anything else is none.
    struct Figures {
        const char* json;
        std::optional<double> rate;
        std::optional<qint64> runs;
    };
    // The rows mark out the ranges. A rate of 100 passes, while 100.5 and -3 do not. Runs must be
    // whole and not negative, so 0 passes and 2.5 and -4 do not. 1e308 is a valid double but far
    // beyond a qint64, whose largest value is about 9.2e18.
    for (const Figures& f : { Figures { R"({"top_stats": {"success_rate": "87.5", "total_runs": "312"}})", 87.5, 312 },
             Figures { R"({"top_stats": {"success_rate": 100, "total_runs": 0}})", 100, 0 },
             Figures { R"({"top_stats": {"success_rate": "high", "total_runs": "many"}})", {}, {} },
             Figures { R"({"top_stats": {"success_rate": null, "total_runs": null}})", {}, {} },
             Figures { R"({"top_stats": {"success_rate": 1e308, "total_runs": 1e308}})", {}, {} },
             Figures { R"({"top_stats": {"success_rate": -3, "total_runs": -4}})", {}, {} },
             Figures { R"({"top_stats": {"success_rate": 100.5, "total_runs": 2.5}})", {}, {} },
             Figures { R"({"top_stats": {"success_rate": [1], "total_runs": {"a": 2}}})", {}, {} },
             Figures { R"({"top_stats": {"success_rate": true, "total_runs": false}})", {}, {} },
             Figures { R"({"top_stats": {}})", {}, {} } }) {
        const TopStats s = WorkflowAnalyticsModel::fromJson(obj(f.json)).topStats;
        // Comparing optionals keeps "no figure" apart from 0: an empty one equals another empty
        // one, but never a held 0.
        EXPECT_EQ(s.successRate, f.rate) << f.json;
        EXPECT_EQ(s.totalRuns, f.runs) << f.json;
    }
}

// The same text goes through two readers, fromJson over a parsed document and read over the raw
// bytes, and the results are compared.
TEST(WorkflowAnalysisRecords, readFromTheirBytesAsFromTheParsedDocument)
{
    // Repeated texts, accents, lenient values, kept settings nested deep,
    // a key twice and elements of other kinds.
    const QByteArray definition = R"({"id": 7, "name": "Relance été", "send_window_active": true,
        "viewport": {"x": "12", "zoom": 0.5}, "run_count": 3, "random_delay_min": "4",
        "nodes": [{"id": "n1", "node_type": "email", "label": "Bienvenue ✉", "pos_x": "1e2", "pos_y": 3,
                   "condition_logic": "AND", "condition_filters": [{"field": "stage", "operator": "eq",
                   "value": true}, null], "action_config": {"template": {"id": 7, "tags": ["a", "é"]}},
                   "delay_amount": "2", "webhook_method": "POST", "label": "Second label"},
                  {"id": "n2", "node_type": "email", "condition_logic": "AND", "webhook_method": "POST",
                   "action_config": [1]}, 5],
        "edges": [{"id": "e1", "source_id": "n1", "target_id": "n2", "label": "", "edge_order": 2}, "x"],
        "updated_at": "2026-12-01T10:00:00.123456Z"})";
    const auto fromDocument = WorkflowDetailModel::fromJson(obj(definition.constData()));
    const auto fromBytes = WorkflowDetailModel::read(definition);
    ASSERT_TRUE(fromDocument && fromBytes);
    // The two sides also use different writers, toJsonText and serialize over toJson, so this one
    // line holds both the readers and the writers to the same bytes.
    EXPECT_EQ(fromBytes->toJsonText(), written(fromDocument->toJson()));
    // The written text leaves out updated_at, so the line above can't catch a difference in it.
    EXPECT_EQ(fromBytes->updatedAt, fromDocument->updatedAt);
    ASSERT_EQ(fromBytes->nodes.size(), 2);
    // The first node has its label key twice, and both readers must settle on the same one.
    EXPECT_EQ(fromBytes->nodes[0].label, fromDocument->nodes[0].label);
    // Kept settings pass through unread: the 7 stays a number, where the definition's own id of 7
    // is turned into text.
    EXPECT_EQ(written(fromBytes->nodes[0].actionConfig.get()), R"({"template":{"id":7,"tags":["a","é"]}})");

    QString error;
    EXPECT_FALSE(WorkflowDetailModel::read(R"({"send_window_active": "yes"})", &error));
    EXPECT_FALSE(error.isEmpty());
    // Valid JSON that is no object is refused, and so is text that breaks off.
    EXPECT_FALSE(WorkflowDetailModel::read("[1]"));
    EXPECT_FALSE(WorkflowDetailModel::read("{"));

    const QByteArray analytics = R"({"workflow_id": 101, "workflow_name": "Nurture", "node_count": "7",
        "top_stats": {"total_runs": 9, "success_rate": "87.5"},
        "node_stats": [{"node_id": "n1", "label": "Mail", "node_type": "email", "total": "4", "avg_ms": "15.5"},
                       {"node_id": "n2", "label": "Mail", "node_type": "email", "avg_ms": null}, 3],
        "daily_runs": [{"date": "2026-12-01", "completed": 3, "failed": "1"}],
        "recent_runs": [{"id": 1, "status": "completed", "trigger_event": "create",
                         "started_at": "2026-12-01T10:00:00Z", "error": null,
                         "steps": [{"node__label": "Mail", "node__node_type": "email", "status": "success",
                                    "error": null}, {"node__label": "Mail", "status": "failed", "error": "bounced"}]},
                        {"id": "r2", "status": "completed", "started_at": "later", "steps": [7]}]})";
    const WorkflowAnalyticsModel a = WorkflowAnalyticsModel::fromJson(obj(analytics.constData()));
    const auto b = WorkflowAnalyticsModel::read(analytics);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->workflowId, a.workflowId);
    EXPECT_EQ(b->workflowName, a.workflowName);
    EXPECT_EQ(b->nodeCount, a.nodeCount);
    EXPECT_EQ(b->topStats.totalRuns, a.topStats.totalRuns);
    EXPECT_EQ(b->topStats.successRate, a.topStats.successRate);
    ASSERT_EQ(b->nodeStats.size(), a.nodeStats.size());
    // The second node has no total and a null average, so the loop compares absent values as well
    // as lenient ones.
    for (qsizetype i = 0; i < a.nodeStats.size(); ++i) {
        EXPECT_EQ(b->nodeStats[i].nodeId, a.nodeStats[i].nodeId);
        EXPECT_EQ(b->nodeStats[i].label, a.nodeStats[i].label);
        EXPECT_EQ(b->nodeStats[i].total, a.nodeStats[i].total);
        EXPECT_EQ(b->nodeStats[i].avgMs, a.nodeStats[i].avgMs);
    }
    ASSERT_EQ(b->dailyRuns.size(), 1);
    EXPECT_EQ(b->dailyRuns[0].failed, a.dailyRuns[0].failed);
    ASSERT_EQ(b->recentRuns.size(), 2);
    expectSameRuns(b->recentRuns, a.recentRuns);
    // A fixed text is checked as well, because two readers that went wrong in the same way would
    // still agree with each other.
    EXPECT_EQ(b->recentRuns[0].steps[1].error, QStringLiteral("bounced"));
    EXPECT_FALSE(WorkflowAnalyticsModel::read("[]"));
}

TEST(WorkflowAnalysisRecords, theRecentRunsReadAsParsedAreTheDocumentsRuns)
{
    // The runs are read as the answer is parsed, each a reader over its
    // values: the same runs, and the same rest, as from the parsed document,
    // whatever the runs' key holds and wherever it stands.
    const std::vector<QByteArray> answers {
        R"({"recent_runs": [{"steps": [{"status": "ok", "node__label": "Mail \"1\" ✉"}], "id": "r1",
            "status": "completed", "extra": {"deep": [1, {"x": "y"}]}, "trigger_event": 5, "error": "a\nb"},
            null, "x", [], {"id": 3, "steps": "none", "started_at": "2026-12-01T10:00:00Z"}],
            "workflow_name": "Relance été", "node_stats": [{"node_id": "n1", "label": "Mail \"1\" ✉"}]})",
        R"({"workflow_name": "W", "recent_runs": null, "node_count": 2})",
        R"({"workflow_name": "W", "recent_runs": {"id": "r1"}})",
        R"({"workflow_name": "W", "recent_runs": []})",
        R"({"workflow_name": "W"})",
        // The key twice: the document keeps the last list.
        R"({"recent_runs": [{"id": "first"}], "workflow_name": "W", "recent_runs": [{"id": "last"}, {"id": "x"}]})",
        R"({"recent_runs": [{"id": "first"}], "recent_runs": null})",
    };
    for (const QByteArray& body : answers) {
        // Puts the answer's text on each failure in this round, including those reported from
        // inside expectSameRuns.
        SCOPED_TRACE(body.constData());
        const WorkflowAnalyticsModel a = WorkflowAnalyticsModel::fromJson(obj(body.constData()));
        const auto b = WorkflowAnalyticsModel::read(body);
        ASSERT_TRUE(b);
        // The name stands before the runs in some answers and after them in others, so this shows
        // that reading the runs doesn't disturb what surrounds them.
        EXPECT_EQ(b->workflowName, a.workflowName);
        EXPECT_EQ(b->nodeCount, a.nodeCount);
        ASSERT_EQ(b->nodeStats.size(), a.nodeStats.size());
        for (qsizetype i = 0; i < a.nodeStats.size(); ++i)
            EXPECT_EQ(b->nodeStats[i].label, a.nodeStats[i].label);
        expectSameRuns(b->recentRuns, a.recentRuns);
    }
    const auto first = WorkflowAnalyticsModel::read(answers[0]);
    // Of the five elements, null, "x" and [] are dropped. Two runs remain, the second with steps
    // that are no list.
    ASSERT_TRUE(first && first->recentRuns.size() == 2);
    EXPECT_EQ(first->recentRuns[0].steps.at(0).nodeLabel, QStringLiteral("Mail \"1\" ✉"));
    EXPECT_EQ(first->recentRuns[0].error, QStringLiteral("a\nb"));
    // Answers are picked by position, so a new one belongs at the end of the list. Here the first
    // list has one run and the last has two: a size of 2 shows that the lists were not joined,
    // which would give 3.
    const auto twice = WorkflowAnalyticsModel::read(answers[5]);
    ASSERT_TRUE(twice && twice->recentRuns.size() == 2);
    EXPECT_EQ(twice->recentRuns[0].id, QStringLiteral("last"));
    EXPECT_FALSE(WorkflowAnalyticsModel::read("[]"));
    // The runs are read while parsing goes on, yet a list that never closes must still give no
    // model at all.
    EXPECT_FALSE(WorkflowAnalyticsModel::read(R"({"recent_runs": [)"));
}

TEST(WorkflowAnalysisRecords, theStepsReadAsParsedAreTheDocumentsSteps)
{
    // A run's steps are read as the answer is parsed too, each before its
    // run: the same steps as the parsed document's, whatever the steps' key
    // holds, however often it stands in a run and whatever its elements are.
    const std::vector<QByteArray> answers {
        // Elements of other kinds left out; values nested in a step; texts
        // with escapes; keys outside the table; keys in another order.
        R"({"recent_runs": [{"id": "r1", "steps": [null, 3, "x", [1, [2, {"status": "no"}]],
            {"status": "failed", "node__label": "Mail \"1\" ✉", "error": {"code": 5}, "extra": [1, {"a": "b"}]},
            {"error": "bounced\nhard", "node__node_type": "email", "status": 7, "node__label": "Relance été"},
            {}]}]})",
        // The key twice: the last stands, a list or not.
        R"({"recent_runs": [{"steps": [{"status": "first"}], "id": "r1", "steps": [{"status": "last"}]}]})",
        R"({"recent_runs": [{"steps": [{"status": "first"}], "id": "r1", "steps": []}]})",
        R"({"recent_runs": [{"steps": [{"status": "first"}], "id": "r1", "steps": null}]})",
        R"({"recent_runs": [{"steps": "none", "id": "r1", "steps": [{"status": "last"}]}]})",
        // Steps in one run only, none before or after; a steps key nested
        // in another member is that member's.
        R"({"recent_runs": [{"id": "a"}, {"id": "b", "steps": [{"status": "ok"}, {"status": "ok"}]},
            {"id": "c", "extra": {"steps": [{"status": "no"}]}}, {"id": "d", "steps": {"status": "no"}}]})",
        // A step's key in pieces is no different (a long escaped text).
        QByteArray(R"({"recent_runs": [{"id": "r1", "steps": [{"node__label": ")") + QByteArray(5000, 'a')
            + R"(\"b", "status": "ok"}]}]})",
    };
    for (const QByteArray& body : answers) {
        // The last answer has a label of over 5000 letters, so the trace shows the first 200
        // bytes.
        SCOPED_TRACE(body.left(200).constData());
        const WorkflowAnalyticsModel a = WorkflowAnalyticsModel::fromJson(obj(body.constData()));
        const auto b = WorkflowAnalyticsModel::read(body);
        ASSERT_TRUE(b);
        expectSameRuns(b->recentRuns, a.recentRuns);
    }
    struct Count {
        std::size_t answer;
        qsizetype run;
        qsizetype steps;
        const char* firstStatus;
    };
    // Worked from the answers: answer 0 has seven elements, of which three are objects, the empty
    // one included. In answers 2 and 3 the later steps key wipes out the earlier list. In answer 5
    // only run 1 has steps, since run 2's are nested in `extra` and run 3's are no list.
    for (const Count& c : { Count { 0, 0, 3, "failed" }, Count { 1, 0, 1, "last" }, Count { 2, 0, 0, "" },
             Count { 3, 0, 0, "" }, Count { 4, 0, 1, "last" }, Count { 5, 0, 0, "" }, Count { 5, 1, 2, "ok" },
             Count { 5, 2, 0, "" }, Count { 5, 3, 0, "" } }) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << ", run " << c.run);
        const auto m = WorkflowAnalyticsModel::read(answers[c.answer]);
        // Makes the index below valid, and makes a missing run a failure instead of a skipped
        // check.
        ASSERT_TRUE(m && m->recentRuns.size() > c.run);
        const QList<RunStep>& steps = m->recentRuns[c.run].steps;
        ASSERT_EQ(steps.size(), c.steps);
        // With no steps there is nothing to index, so the status given in those rows is not used.
        if (c.steps > 0)
            EXPECT_EQ(steps[0].status, QString::fromUtf8(c.firstStatus));
    }
    const auto escaped = WorkflowAnalyticsModel::read(answers[0]);
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->recentRuns[0].steps[0].nodeLabel, QStringLiteral("Mail \"1\" ✉"));
    // A status given as the number 7 is held as text.
    EXPECT_EQ(escaped->recentRuns[0].steps[1].status, QStringLiteral("7"));
    EXPECT_EQ(escaped->recentRuns[0].steps[1].error, QStringLiteral("bounced\nhard"));
    // The empty object counts as a step, with no error set.
    EXPECT_FALSE(escaped->recentRuns[0].steps[2].error);
}

// Unlike the analytics, one part of the wrong kind refuses the whole run.
TEST(WorkflowLeadRunRecord, aRunIsReadInOnePiece)
{
    struct Case {
        const char* json;
        bool reads;
    };
    // A duration must be a number, so "12" is refused here though the analytics would take such a
    // text. Step logs may be null or a list of objects; a single stray 3, or an output that is
    // plain text, refuses the run along with its good steps.
    const Case cases[] = {
        { R"({"duration_sec": 12})", true },
        { R"({"duration_sec": "12"})", false },
        { R"({"step_logs": null})", true },
        { R"({"step_logs": {}})", false },
        { R"({"step_logs": [{"status": "success"}, 3]})", false },
        { R"({"step_logs": [{"output": "ok"}]})", false },
        { R"({"step_logs": [{"output": {"email_valid": true}}]})", true },
        { R"({"trigger_contact_info": "Anna"})", false },
        { R"({"trigger_contact_info": {"company": null, "company_name": "Harbor"}})", true },
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(bool(WorkflowDetailsLeadModel::fromJson(obj(c.json), &error)), c.reads) << c.json;
        // Checks both ways: a refused run has an error text, and a run that reads leaves it empty.
        EXPECT_EQ(error.isEmpty(), c.reads) << c.json;
    }

    const auto run = WorkflowDetailsLeadModel::fromJson(obj(R"({"id": 9, "duration_sec": 12, "error": {"code": 4},
        "step_logs": [{"node_type": "email_validator", "output": {"email_valid": true, "ended": "yes"}}],
        "trigger_contact_info": {"name": "Anna", "company": 5}})"));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->id, QStringLiteral("9"));
    EXPECT_EQ(run->durationSec, 12.0);
    // The error keeps the JSON form it came in, here an object, and is written back unchanged
    // below.
    EXPECT_TRUE(run->error.is_object());
    ASSERT_TRUE(run->stepLogs);
    EXPECT_TRUE(run->stepLogs->at(0).outputFlag("email_valid"));
    // The text "yes" is not true, so the flag is off. It doesn't refuse the run.
    EXPECT_FALSE(run->stepLogs->at(0).outputFlag("ended"));
    // The contact must be an object, but a number inside it is taken as text.
    EXPECT_EQ(run->triggerContactInfo->company, QStringLiteral("5"));
    // The contact's name is shown where there is one. The run without a contact further down shows
    // its workflow's name.
    EXPECT_EQ(run->displayName(), QStringLiteral("Anna"));
    const QByteArray out = written(run->toJson());
    // An absent workflow is written as null and keeps its place in the key order.
    EXPECT_TRUE(out.startsWith(R"({"id":"9","workflow":null,)")) << out.constData();
    EXPECT_TRUE(out.contains(R"("error":{"code":4},"duration_sec":1.2E1,"step_logs":[)")) << out.constData();

    const auto noSteps = WorkflowDetailsLeadModel::fromJson(obj(R"({"step_logs": null, "workflow_name": "WF"})"));
    ASSERT_TRUE(noSteps);
    // Null steps stay "not set" and go back out as null, not as an empty list.
    EXPECT_FALSE(noSteps->stepLogs);
    EXPECT_EQ(noSteps->displayName(), QStringLiteral("WF"));
    EXPECT_TRUE(written(noSteps->toJson()).contains(R"("step_logs":null)"));
}

TEST(WorkflowEmailLogRecord, neverFailsAndOpensOnlyForTrue)
{
    struct Case {
        const char* json;
        qint64 id;
        bool opened;
        bool sent;
    };
    // Only a real true counts as opened, not "true" or 1. An id is read from a number or its text,
    // and "x" or a missing id gives 0. An unreadable time means not sent.
    const Case cases[] = {
        { R"({"id": 17, "is_opened": true, "sent_at": "2026-12-01T10:00:00Z"})", 17, true, true },
        { R"({"id": "17", "is_opened": "true", "sent_at": "yesterday"})", 17, false, false },
        { R"({"id": "x", "is_opened": 1, "sent_at": null})", 0, false, false },
        { R"({"to_email": null, "subject": 5})", 0, false, false },
    };
    for (const Case& c : cases) {
        const auto log = WorkflowEmailLogModel::fromJson(obj(c.json));
        EXPECT_EQ(log.id, c.id) << c.json;
        EXPECT_EQ(log.isOpened, c.opened) << c.json;
        EXPECT_EQ(bool(log.sentAt), c.sent) << c.json;
    }
    EXPECT_EQ(WorkflowEmailLogModel::fromJson(obj(R"({"subject": 5})")).subject, QStringLiteral("5"));
}

TEST(WorkflowAnswers, runsEntryByEntryAndALenientCount)
{
    // Entry b has its duration as text, which refuses that run, and 7 is no object. Each is
    // dropped alone, so a and c are left.
    const auto runs = WorkflowAnalysisController::parseRuns(
        R"({"results": [{"id": "a"}, {"id": "b", "duration_sec": "12"}, 7, {"id": "c"}]})");
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 2);
    EXPECT_EQ(runs->at(1).id, QStringLiteral("c"));
    // A missing list means no runs, while a list of the wrong kind or an answer that is no object
    // is a failure.
    EXPECT_TRUE(WorkflowAnalysisController::parseRuns(R"({})")->isEmpty());
    EXPECT_FALSE(WorkflowAnalysisController::parseRuns(R"({"results": {}})"));
    EXPECT_FALSE(WorkflowAnalysisController::parseRuns(R"([1])"));

    struct Count {
        const char* json;
        int count;
    };
    // 4.5 gives 0, not 4: a count that isn't whole is not rounded but treated like an unreadable
    // one.
    for (const Count& c : { Count { R"({"count": 430})", 430 }, Count { R"({"count": "430"})", 430 },
             Count { R"({"count": 4.5})", 0 }, Count { R"({"count": "many"})", 0 }, Count { R"({})", 0 } })
        EXPECT_EQ(WorkflowAnalysisController::lenientCount(obj(c.json)), c.count) << c.json;
}
