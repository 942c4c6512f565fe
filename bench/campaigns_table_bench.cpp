// One rebuild of the desktop campaign table over 2,000 loaded campaigns:
// copy the loaded rows, sort them, slice a page of 20, set the model and
// render one frame, against the bare copy of the rows as the reference.

#include "app_base_theme.h"
#include "models/campaign/campaign_model.h"
#include "pages/campaigns/campaign_table_model.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "pages/campaigns/campaigns_table.h"

#include <QApplication>
#include <QWidget>
#include <QImage>
#include <QPainter>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCampaigns = 2000;

// Every field is derived from the row's index, so each run sorts and paints the same data.
QList<Campaign> benchCampaigns()
{
    QList<Campaign> rows;
    rows.reserve(kCampaigns);
    const char* statuses[] = { "PENDING", "IN_PROGRESS", "COMPLETED", "in_progress", "PAUSED", "Done", "" };
    for (int i = 0; i < kCampaigns; ++i) {
        Campaign c;
        c.id = i + 1;
        // 7919 and 2000 share no factor, so the first number takes each value from 0 to 1999 once,
        // in scattered order: row 1 gets 1919, row 2 gets 1838. Sorting by name thus has real work
        // to do.
        c.campaignName = QStringLiteral("Campaign %1 %2").arg((i * 7919) % kCampaigns).arg(i % 13);
        c.campaignType = i % 3 == 2 ? QStringLiteral("BULK_WHATSAPP") : QStringLiteral("BULK_EMAIL");
        c.campaignStatus = QString::fromLatin1(statuses[i % 7]);
        c.sourceModelName = QStringLiteral("Contact");
        c.listName = QStringLiteral("List %1").arg(i % 24);
        c.startDatetime
            = QDateTime(QDate(2025, 1, 1).addDays(i % 300), QTime(9, 0), QTimeZone::utc()).toString(Qt::ISODate);
        // Both dates move by the same i % 300 days, so the end stays 31 days after the start in
        // every row.
        c.endDatetime
            = QDateTime(QDate(2025, 2, 1).addDays(i % 300), QTime(9, 0), QTimeZone::utc()).toString(Qt::ISODate);
        c.timeSpanStartRange = 1 + i % 5;
        c.timeSpanEndRange = 3 + i % 7;
        c.timeSpanType = QStringLiteral("MINUTES");
        c.totalRecipients = i % 40;
        c.executionCount = i % 6;
        rows.append(c);
    }
    return rows;
}

// Paints into an image of the widget's own size, so a frame is drawn in full even on a platform
// without a screen.
void renderCampaignFrame(QWidget* widget)
{
    QImage frame(widget->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    widget->render(&painter);
    benchmark::DoNotOptimize(frame.constBits());
}

void BM_CampaignTable_Rebuild(benchmark::State& state)
{
    const QList<Campaign> loaded = benchCampaigns();
    // The table as the campaigns page builds it: the kit's frozen shell
    // over the model, with the campaign cells' delegates.
    CampaignTableModel model;
    // Declared after the model, so it is destroyed first and never holds a pointer to a model that
    // is gone.
    DtFrozenTableShell table;
    table.setFrozenWidth(CampaignTableModel::kFrozenWidth);
    table.setScrollMinWidth(CampaignTableModel::kScrollWidth);
    table.setRowHeight(CampaignTableModel::kRowHeight);
    // The rows arrive already sorted across all 2,000 campaigns; a sort inside the table would
    // order just the 20 on the page.
    table.setLocalSort(false);
    table.setModel(&model, CampaignTableModel::kFrozenColumns);
    campaigns_table::dress(&table, [](int) {});
    table.resize(1280, 700);
    table.show();
    // Handles the events of the first showing here, so that they are not charged to the first
    // iteration.
    QCoreApplication::processEvents();
    bool ascending = true;
    for (auto _ : state) {
        const QList<Campaign> sorted = CampaignTableModel::sorted(loaded, QStringLiteral("name"), ascending);
        model.setRows(CampaignTableModel::pageSlice(sorted, 3, 20), 40);
        QCoreApplication::processEvents();
        renderCampaignFrame(&table);
        // Flipping the direction gives the next round a different order, so the model receives
        // changed rows each time.
        ascending = !ascending;
    }
}
BENCHMARK(BM_CampaignTable_Rebuild)->Unit(benchmark::kMillisecond);

void BM_CampaignTable_BareCopy(benchmark::State& state)
{
    const QList<Campaign> loaded = benchCampaigns();
    for (auto _ : state) {
        QList<Campaign> copy = loaded;
        // Assigning a QList only shares its data. Detaching forces the copy of the 2,000 rows,
        // while the strings inside them remain shared.
        copy.detach();
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CampaignTable_BareCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable when the application is constructed, so it must be set before that. A
    // platform already named in the environment is kept.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppBaseTheme::apply(app); // the application\'s style, fonts and style sheet, as the program runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
