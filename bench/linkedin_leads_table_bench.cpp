// The LinkedIn leads table over 500 leads: setting the rows, the first
// painted frame and one scroll step of both parts, against a plain
// QTableView over a QStandardItemModel holding the same cell texts.

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "pages/linkedin/tabs/linkedin_leads_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

// Generated leads go through two table set-ups, the frozen shell with its own model and delegates,
// and a stock view over items copied from that same model. Each set-up has one case that replaces
// the rows and paints, and one that fills once and then only scrolls and paints. Every case drains
// pending events before its loop, and every timed frame is drawn by the same helper into an image,
// so the paired numbers differ by the table and not by the way of painting.
constexpr int kLeadRows = 500;
// Shell and plain view are both given this size, so both paint into an equal area.
constexpr QSize kLeadWindow(1280, 800);

QList<LinkedinLeadModel> benchLeads()
{
    QList<LinkedinLeadModel> out;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < kLeadRows; ++i) {
        LinkedinLeadModel l;
        l.id = 1000 + i;
        l.agent = 1 + i % 7;
        l.fullName = QStringLiteral("Lead %1 Example").arg(i);
        l.title = QStringLiteral("Procurement Manager");
        l.company = QStringLiteral("Company %1").arg(i % 40);
        l.location = QStringLiteral("Hamburg, Germany");
        // The remainders make neighbouring rows differ: row 5 gets agent 6, company 5 and status
        // "invite_sent".
        l.sdrStatus = QStringList { "connected", "invite_sent", "warmed", "replied" }[i % 4];
        l.sourceType = QStringLiteral("build_search");
        // 37 shares no factor with 100, so each run of 100 rows holds every score from 0 to 99
        // once: 0, 37, 74, 11 and so on.
        l.hotLeadScore = (i * 37) % 100;
        l.sdrLastActionAt = now.addSecs(-i * 3600).toString(Qt::ISODate);
        // Rows 0, 3, 6 and on have no follow-up date, so empty cells are measured too; row 1 is
        // due 600 seconds after now.
        l.followUpAt = i % 3 ? now.addSecs(i * 600).toString(Qt::ISODate) : QString();
        l.createdAt = now.addDays(-i).toString(Qt::ISODate);
        l.latestComment = i % 2 ? QStringLiteral("Nice post") : QString();
        out << l;
    }
    return out;
}

// Rendering into an image draws the whole widget at once, without waiting for a paint event. The
// image is new for each frame, so its allocation is part of the measured time.
void renderLeadFrame(QWidget* widget)
{
    QImage frame(widget->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    widget->render(&painter);
    benchmark::DoNotOptimize(frame.constBits());
}

// The shell keeps using the model after this returns, so callers declare the model first and it is
// destroyed last. The delegates have the shell as parent and are deleted with it.
void setUpLeadShell(DtFrozenTableShell& shell, LinkedinLeadsTableModel& model)
{
    shell.setFrozenWidth(LinkedinLeadsTableModel::kFrozenWidth);
    shell.setScrollMinWidth(LinkedinLeadsTableModel::kScrollWidth);
    shell.setRowHeight(LinkedinLeadsTableModel::kRowHeight);
    shell.setModel(&model, LinkedinLeadsTableModel::kFrozenColumns);
    shell.setColumnDelegate(0, new DtCheckBoxDelegate(&shell));
    shell.setColumnDelegate(LinkedinLeadsTableModel::Name, new DtAvatarDelegate(32, &shell));
    for (int c = LinkedinLeadsTableModel::JobTitle; c < LinkedinLeadsTableModel::ColumnCount; ++c)
        shell.setColumnDelegate(c, new LinkedinLeadCellDelegate(c, &shell));
    shell.resize(kLeadWindow);
    shell.show();
}

// Copies only the display text of each cell. clear() deletes the items of the previous round and
// also resets the size, so the row and column counts are set again. The model owns the new items.
void fillPlain(QStandardItemModel& plain, const LinkedinLeadsTableModel& source)
{
    plain.clear();
    plain.setRowCount(source.rowCount());
    plain.setColumnCount(source.columnCount());
    for (int r = 0; r < source.rowCount(); ++r)
        for (int c = 0; c < source.columnCount(); ++c)
            plain.setItem(r, c, new QStandardItem(source.index(r, c).data().toString()));
}

void BM_LeadsTable_SetRowsAndPaint(benchmark::State& state)
{
    const QList<LinkedinLeadModel> leads = benchLeads();
    LinkedinLeadsTableModel model;
    DtFrozenTableShell shell;
    setUpLeadShell(shell, model);
    // Handles the events left by show() here, so the first iteration isn't charged for them.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        model.setRows(leads);
        // Work the model change has queued runs before the frame is drawn, and so counts towards
        // this iteration.
        QCoreApplication::processEvents();
        renderLeadFrame(&shell);
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_LeadsTable_SetRowsAndPaint)->Unit(benchmark::kMillisecond);

void BM_PlainTableView_SetRowsAndPaint(benchmark::State& state)
{
    // Never shown: it only supplies the cell texts. Reading them back through data() happens
    // inside the timed loop, as part of fillPlain.
    LinkedinLeadsTableModel source;
    source.setRows(benchLeads());
    QStandardItemModel plain;
    QTableView view;
    view.verticalHeader()->setDefaultSectionSize(LinkedinLeadsTableModel::kRowHeight);
    view.setModel(&plain);
    view.resize(kLeadWindow);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        fillPlain(plain, source);
        QCoreApplication::processEvents();
        renderLeadFrame(&view);
    }
}
BENCHMARK(BM_PlainTableView_SetRowsAndPaint)->Unit(benchmark::kMillisecond);

// One step of the wheel: both parts move (the frozen one by the shell's jump).
void BM_LeadsTable_ScrollStep(benchmark::State& state)
{
    LinkedinLeadsTableModel model;
    DtFrozenTableShell shell;
    setUpLeadShell(shell, model);
    model.setRows(benchLeads());
    QCoreApplication::processEvents();
    QScrollBar* bar = shell.scrollView()->verticalScrollBar();
    for (auto _ : state) {
        // A step is three rows. Past the end it returns to the top, because setValue() would
        // otherwise clamp to the maximum and later iterations would paint without moving.
        const int next = bar->value() + 3 * LinkedinLeadsTableModel::kRowHeight;
        bar->setValue(next > bar->maximum() ? 0 : next);
        renderLeadFrame(&shell);
    }
    // Read once after the last step: 1 if the frozen part stands at the same scroll value as the
    // other part, 0 if it has fallen behind.
    state.counters["in_step"] = shell.frozenView()->verticalScrollBar()->value() == bar->value() ? 1 : 0;
}
BENCHMARK(BM_LeadsTable_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_PlainTableView_ScrollStep(benchmark::State& state)
{
    LinkedinLeadsTableModel source;
    source.setRows(benchLeads());
    QStandardItemModel plain;
    fillPlain(plain, source);
    QTableView view;
    view.verticalHeader()->setDefaultSectionSize(LinkedinLeadsTableModel::kRowHeight);
    // The step below is in pixels. With per-item scrolling the bar would count rows, and the same
    // number would jump three times the row height in rows.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setModel(&plain);
    view.resize(kLeadWindow);
    view.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + 3 * LinkedinLeadsTableModel::kRowHeight;
        bar->setValue(next > bar->maximum() ? 0 : next);
        renderLeadFrame(&view);
    }
}
BENCHMARK(BM_PlainTableView_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, which is when Qt picks its platform plugin. A value
    // already in the environment is kept, so the run can also be made on a real display.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppBaseTheme::apply(app); // the application\'s style, fonts and style sheet, as the program runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
