// The Lead runs tab over 500 runs: the runs set into the painted table and
// its first frame, and one scroll step, against a plain QTableWidget
// holding the same cell texts (one item a cell, as its texts).

#include "models/workflow/workflow_run_models.h"
#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"
#include "common_widgets/desktop/dt_table_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRuns = 500;
constexpr QSize kWindow(1280, 800);

// Everything but the start times follows from the index, so two calls give the same rows apart
// from the clock. Runs lie ten minutes apart going back from now, and durations go from 0 to 89
// minutes before they repeat.
QList<WorkflowDetailsLeadModel> benchRuns()
{
    static const char* const kStatuses[] = { "completed", "failed", "cond_failed", "running", "skipped", "passed" };
    static const char* const kTypes[] = { "trigger", "email_validator", "condition", "delay", "email", "whatsapp" };
    QList<WorkflowDetailsLeadModel> out;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < kRuns; ++i) {
        WorkflowDetailsLeadModel r;
        r.id = QStringLiteral("run-%1").arg(i);
        r.triggerId = QString::number(100 + i);
        r.status = QString::fromLatin1(kStatuses[i % 6]);
        r.triggerModel = QStringLiteral("lead.Contact");
        r.triggerEvent = QStringLiteral("create");
        r.startedAt = start.addSecs(-i * 600).toString(Qt::ISODate);
        r.durationSec = 60.0 * (i % 90);
        TriggerContactInfo c;
        c.name = QStringLiteral("Lead %1 Example").arg(i);
        c.email = QStringLiteral("lead%1@example.com").arg(i);
        c.phone = QStringLiteral("+49 40 555 %1").arg(1000 + i);
        r.triggerContactInfo = c;
        QList<StepLog> steps;
        // A run gets 2 to 7 steps: run 0 has two, run 5 seven. The seventh step, s = 6, wraps
        // round to the type "trigger".
        for (int s = 0; s < 2 + i % 6; ++s) {
            StepLog step;
            step.nodeLabel = QStringLiteral("Step %1").arg(s);
            step.nodeType = QString::fromLatin1(kTypes[s % 6]);
            // Step 1 fails in every third run, whatever the run's own status says: run 3 is
            // "running" and holds a failed step.
            step.status = s == 1 && i % 3 == 0 ? QStringLiteral("failed") : QStringLiteral("success");
            steps << step;
        }
        r.stepLogs = steps;
        out << r;
    }
    return out;
}

// Paints the widget into an image straight away, so a frame's cost falls inside the iteration and
// does not wait for a paint event.
void renderFrame(QWidget* widget)
{
    QImage frame(widget->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    widget->render(&painter);
    benchmark::DoNotOptimize(frame.constBits());
}

// The plain reference: the same texts, one QTableWidgetItem a cell.
void fillPlain(QTableWidget& table, const WfLeadRunsModel& source)
{
    // Drops the items of the last iteration, so that each fill starts from empty cells. The table
    // owns the items set below and deletes them itself.
    table.clear();
    table.setColumnCount(source.columnCount());
    table.setRowCount(source.rowCount());
    for (int r = 0; r < source.rowCount(); ++r)
        for (int c = 0; c < source.columnCount(); ++c)
            table.setItem(r, c, new QTableWidgetItem(source.data(source.index(r, c)).toString()));
}

void BM_LeadRunsTab_SetRunsAndPaint(benchmark::State& state)
{
    const QList<WorkflowDetailsLeadModel> runs = benchRuns();
    // Built empty and shown before the loop, so that creating the window and its first layout are
    // not timed.
    WfLeadRunsTable table({});
    table.resize(kWindow);
    table.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        table.model()->setRuns(runs);
        // Delivers what setting the runs has posted, so that it is dealt with before the frame is
        // painted.
        QCoreApplication::processEvents();
        renderFrame(&table);
    }
    state.counters["rows"] = table.model()->rowCount();
}
BENCHMARK(BM_LeadRunsTab_SetRunsAndPaint)->Unit(benchmark::kMillisecond);

void BM_PlainTableWidget_SetRunsAndPaint(benchmark::State& state)
{
    // The model only supplies the cell texts and is filled once, outside the timing; reading the
    // texts from it is part of each timed fill.
    WfLeadRunsModel source;
    source.setRuns(benchRuns());
    QTableWidget table;
    table.verticalHeader()->setDefaultSectionSize(52);
    table.resize(kWindow);
    table.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        fillPlain(table, source);
        QCoreApplication::processEvents();
        renderFrame(&table);
    }
}
BENCHMARK(BM_PlainTableWidget_SetRunsAndPaint)->Unit(benchmark::kMillisecond);

void BM_LeadRunsTab_ScrollStep(benchmark::State& state)
{
    WfLeadRunsTable table(benchRuns());
    table.resize(kWindow);
    table.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = table.view()->verticalScrollBar();
    for (auto _ : state) {
        // A step is three rows of 52 pixels, 156 in all, and a step past the end goes back to the
        // top. With a maximum of 1000 the bar goes 0, 156 and on to 936, then to 0, as 1092 is too
        // far.
        const int next = bar->value() + 3 * 52;
        bar->setValue(next > bar->maximum() ? 0 : next);
        renderFrame(&table);
    }
}
BENCHMARK(BM_LeadRunsTab_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_PlainTableWidget_ScrollStep(benchmark::State& state)
{
    WfLeadRunsModel source;
    source.setRuns(benchRuns());
    QTableWidget table;
    table.verticalHeader()->setDefaultSectionSize(52);
    // Makes the bar count pixels. When it counts rows, the same step of 156 would jump 156 rows
    // and not three.
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fillPlain(table, source);
    table.resize(kWindow);
    table.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = table.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + 3 * 52;
        bar->setValue(next > bar->maximum() ? 0 : next);
        renderFrame(&table);
    }
}
BENCHMARK(BM_PlainTableWidget_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin as it is built. A platform
    // already set in the environment is kept.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // QApplication has by now taken its own options out of argc and argv, so the benchmark library
    // parses what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
