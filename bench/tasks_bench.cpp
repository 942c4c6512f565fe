// A 1,000-task page from its bytes to TaskModel, against a bare Boost.JSON
// parse of the same bytes (the stand-in's own tasks, repeated under new ids
// to fill 1,000). Then grouping those tasks by status and building and
// painting the group tables once, as the Task tab does after a load,
// against the naive build of the same bytes in the same run: QJsonDocument
// read into one QTableWidget of an item a cell, painted once at the same size.

#include "app_base_theme.h"
#include "decode_bench.h"
#include "naive_table.h"
#include "models/task/task_model.h"
#include "pages/task/tasks_screen_desktop.h"
#include "pages/task/widget/task_group_table.h"
#include "controller/task_controller.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

const std::string& taskPage1000()
{
    static const std::string bytes = [] {
        devserver::DevServer server;
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const std::string token = server.issueAccessToken(1, 600);
        auto r
            = client.Get("/tasks/?page=1&page_size=1000", httplib::Headers { { "Authorization", "Bearer " + token } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the task page");
        server.stop();
        boost::json::object page = boost::json::parse(r->body).as_object();
        const boost::json::array seen = page.at("results").as_array();
        if (seen.empty())
            throw std::runtime_error("the stand-in has no tasks");
        boost::json::array rows;
        for (std::int64_t i = 0; i < 1000; ++i) {
            boost::json::object row = seen[std::size_t(i) % seen.size()].as_object();
            row["id"] = i + 1;
            rows.push_back(std::move(row));
        }
        page["count"] = 1000;
        page["next"] = nullptr;
        page["results"] = std::move(rows);
        return boost::json::serialize(page);
    }();
    return bytes;
}

void BM_BareParseTasks(benchmark::State& state)
{
    decode_bench::bareParse(state, taskPage1000());
}
BENCHMARK(BM_BareParseTasks);

void BM_TaskDecodeOverParseRatio(benchmark::State& state)
{
    decode_bench::decodeOverParse(
        state, taskPage1000(), [](QByteArrayView view) { return TaskModel::fromBytes(view); });
}
BENCHMARK(BM_TaskDecodeOverParseRatio);

double g_naiveMs = 0;
const QSize kTaskFrame(1800, 800);

void BM_NaiveTaskTablePainted(benchmark::State& state)
{
    const QByteArray body = QByteArray::fromStdString(taskPage1000());
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QTableWidget table;
        table.verticalHeader()->hide();
        bench::fillNaiveTable(table, body, 8);
        table.resize(kTaskFrame);
        QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&frame);
        table.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
        totalMs += double(t.nsecsElapsed()) / 1e6;
    }
    g_naiveMs = totalMs / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_NaiveTaskTablePainted)->Unit(benchmark::kMillisecond);

// Runs after the naive build; `over_naive` is its mean time over the naive one's.
void BM_TaskPageGroupedAndPainted(benchmark::State& state)
{
    const std::string& bytes = taskPage1000();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    TaskController ctrl; // not started: no requests, only the table's state
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto page = TaskModel::fromBytes(view);
        if (!page || page->results.size() != 1000) {
            state.SkipWithError("the page did not decode to 1,000 rows");
            break;
        }
        QList<Task> top;
        for (const Task& t : page->results)
            if (t.isTopLevel())
                top.append(t);
        const auto groups = task_groups::build(QStringLiteral("status"), top, {}, {}, {});
        // As the tasks page holds them: the groups' full-height tables one
        // under another in a scroll area the size of the frame, of which
        // what shows is painted (the naive table paints its frame too).
        QScrollArea tab;
        tab.setFrameShape(QFrame::NoFrame);
        tab.setWidgetResizable(true);
        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setSpacing(10);
        for (const auto& g : groups) {
            auto* area = new QScrollArea(body);
            area->setFrameShape(QFrame::NoFrame);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* table = new TaskGroupTable(&ctrl, g.key, g.tasks, area->viewport());
            table->adjustSize();
            area->setWidget(table);
            area->setFixedHeight(table->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
            col->addWidget(area);
        }
        tab.setWidget(body);
        tab.resize(kTaskFrame);
        QImage frame(tab.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&frame);
        tab.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
        totalMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double meanMs = totalMs / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ms"] = meanMs;
    if (g_naiveMs > 0)
        state.counters["over_naive"] = meanMs / g_naiveMs;
}
BENCHMARK(BM_TaskPageGroupedAndPainted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppBaseTheme::apply(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
