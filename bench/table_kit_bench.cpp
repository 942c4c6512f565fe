// The cost of showing a page of 500 rows x 16 columns: filling the kit's
// frozen table from its model and rendering one frame offscreen, and
// scrolling it by a page, against a QTableWidget holding the same cells as
// items (one QTableWidgetItem per cell) as the reference.

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "pages/dev/table_kit_sample.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 500;
constexpr QSize kWindow(1440, 900);

// Allocates a new image each call, so that cost is part of every timed frame. render() paints the
// widget at once, without waiting for a paint event, and DoNotOptimize keeps the pixels counted as
// used.
void renderFrame(QWidget* widget)
{
    QImage frame(widget->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    widget->render(&painter);
    benchmark::DoNotOptimize(frame.constBits());
}

void fillTableWidget(
    QTableWidget& table, std::span<const DtColumnSpec> columns, const QList<table_kit_sample::Record>& rows)
{
    // Deletes the items of the previous pass, so from the second pass on the timing covers freeing
    // 500 x 16 = 8,000 items as well as creating them.
    table.clear();
    table.setColumnCount(int(columns.size()));
    table.setRowCount(int(rows.size()));
    QStringList labels;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        labels << QString::fromLatin1(columns[c].label);
        table.setColumnWidth(int(c), columns[c].width);
    }
    table.setHorizontalHeaderLabels(labels);
    // The table takes ownership of each item. value(c) gives an empty QVariant when a row has
    // fewer cells than columns, which becomes an empty text.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < int(columns.size()); ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[r].cells.value(c).toString()));
}

// The caller owns the returned table; it has no parent to delete it.
QTableWidget* makeTableWidget()
{
    auto* table = new QTableWidget;
    table->verticalHeader()->setDefaultSectionSize(48);
    table->verticalHeader()->hide();
    // Makes the scroll bar count pixels instead of rows, so a page step is a distance in pixels.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->resize(kWindow);
    table->show();
    return table;
}

void BM_FrozenTable_FillAndRender(benchmark::State& state)
{
    const QList<table_kit_sample::Record> rows = table_kit_sample::rows(kRows);
    // Declared before the shell so that it is destroyed after it.
    table_kit_sample::Model model;
    DtFrozenTableShell shell;
    table_kit_sample::setUp(&shell, &model, 0);
    shell.resize(kWindow);
    shell.show();
    // Delivers the events of the first show before timing starts.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        model.setRows(rows);
        // Inside the timing on purpose: work the views post in response to the new rows is run and
        // counted before the frame is painted.
        QCoreApplication::processEvents();
        renderFrame(&shell);
    }
    state.counters["rows"] = model.rowCount();
    state.counters["columns"] = model.columnCount();
}
BENCHMARK(BM_FrozenTable_FillAndRender)->Unit(benchmark::kMillisecond);

void BM_TableWidget_FillAndRender(benchmark::State& state)
{
    const auto columns = table_kit_sample::columns();
    const QList<table_kit_sample::Record> rows = table_kit_sample::rows(kRows);
    std::unique_ptr<QTableWidget> table(makeTableWidget());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        fillTableWidget(*table, columns, rows);
        QCoreApplication::processEvents();
        renderFrame(table.get());
    }
}
BENCHMARK(BM_TableWidget_FillAndRender)->Unit(benchmark::kMillisecond);

// One frame after a scroll by a page (both parts move; the frozen part by the
// shell's one jump).
void BM_FrozenTable_ScrollPage(benchmark::State& state)
{
    table_kit_sample::Model model;
    DtFrozenTableShell shell;
    table_kit_sample::setUp(&shell, &model, kRows);
    shell.resize(kWindow);
    shell.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = shell.scrollView()->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        // Goes back to the top when a full page no longer fits. With a maximum of 1000 and a page
        // step of 300 the values run 0, 300, 600, 900, then 1200 is too far and gives 0.
        bar->setValue(next > bar->maximum() ? 0 : next);
        renderFrame(&shell);
    }
    // Compared once, after the last pass: 1 when both parts ended at the same scroll value,
    // otherwise 0.
    state.counters["in_step"] = shell.frozenView()->verticalScrollBar()->value() == bar->value() ? 1 : 0;
}
BENCHMARK(BM_FrozenTable_ScrollPage)->Unit(benchmark::kMillisecond);

void BM_TableWidget_ScrollPage(benchmark::State& state)
{
    std::unique_ptr<QTableWidget> table(makeTableWidget());
    // Filled once outside the loop, so only scrolling and painting are timed. Temporaries will do,
    // as the table keeps its own texts and widths.
    fillTableWidget(*table, table_kit_sample::columns(), table_kit_sample::rows(kRows));
    QCoreApplication::processEvents();
    QScrollBar* bar = table->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        renderFrame(table.get());
    }
}
BENCHMARK(BM_TableWidget_ScrollPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin. A
    // value already set in the environment is kept.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppBaseTheme::apply(app); // the application\'s style, fonts and style sheet, as the program runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
