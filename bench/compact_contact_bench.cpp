// The compact profile's Notes tab from 1,000 log entries, shown and painted
// in a phone-sized window under the program's theme, beside as many plain
// labels shown and painted in the same run. And a
// printed business card read into its fields, beside the bare recognition
// of the same picture.

#include "app_base_theme.h"
#include "controller/contact_detail_controller.h"
#include "pages/contacts/compact/contact_profile_tabs.h"
#include "service/ocr_service.h"
#include "utils/lazy_module.h"
#include "utils/ocr_module.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// Every third entry, starting with the first, is a custom log with a message in markup: 334 of
// 1,000. The rest are plain updates, so the tab has both kinds to build.
ContactLogsResponse sampleLogs(int count)
{
    ContactLogsResponse r;
    r.logs.reserve(count);
    for (int i = 0; i < count; ++i) {
        ContactLog log;
        log.action = i % 3 == 0 ? QStringLiteral("custom_log") : QStringLiteral("contact_updated");
        // The day stays within 1 to 28 and both numbers are padded to two digits, which keeps each
        // timestamp valid ISO text: entry 30 gives 2025-03-03T10:30:00Z.
        log.timestamp = QStringLiteral("2025-03-%1T10:%2:00Z")
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(i % 60, 2, 10, QLatin1Char('0'));
        log.performedBy.name = i % 2 ? QStringLiteral("Priya Raman") : QStringLiteral("Daniel Okafor");
        log.contactName = QStringLiteral("Aisha Bello");
        if (i % 3 == 0)
            log.extraInfo["message"] = "<strong>Call</strong> back <em>Tuesday</em>";
        r.logs.append(log);
    }
    return r;
}

// The Notes tab in a 360 × 724 window, shown and painted once.
double notesTabShownMs(ContactDetailController& controller)
{
    // Started before the window is built, so construction, layout and painting all count. The
    // result is computed before the locals are destroyed, so tearing the window down does not.
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.resize(360, 724);
    auto* layout = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    QWidget* tab = compact_profile::activityLogsTab(1, &controller, {}, scroll);
    scroll->setWidget(tab);
    window.show();
    // Delivers the pending show and layout events first; repaint() then paints at once instead of
    // queueing, so the painting falls inside the measured time.
    QApplication::processEvents();
    window.repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The reference: 1,000 plain labels in one column, shown and painted.
double plainLabelsShownMs()
{
    // Same window size, scroll area and order of steps as in notesTabShownMs(), so that the two
    // times differ by the content alone. Keep them in step when changing either.
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.resize(360, 724);
    auto* layout = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    auto* column = new QWidget(scroll);
    auto* v = new QVBoxLayout(column);
    for (int i = 0; i < 1000; ++i)
        v->addWidget(new QLabel(QStringLiteral("Priya Raman updated Aisha Bello"), column));
    scroll->setWidget(column);
    window.show();
    QApplication::processEvents();
    window.repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The logs are put into the controller once, outside the loop; each iteration builds a new window
// and tab from them.
void BM_CompactNotesTab_1000Logs(benchmark::State& state)
{
    ContactDetailController controller;
    controller.contactLogs = std::optional<ContactLogsResponse>(sampleLogs(1000));
    for (auto _ : state)
        benchmark::DoNotOptimize(notesTabShownMs(controller));
}
BENCHMARK(BM_CompactNotesTab_1000Logs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainLabels_1000(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLabelsShownMs());
}
BENCHMARK(BM_PlainLabels_1000)->Unit(benchmark::kMillisecond);

// Both in one loop, reported as the tab's time over the labels'.
void BM_NotesTabOverPlainLabels(benchmark::State& state)
{
    ContactDetailController controller;
    controller.contactLogs = std::optional<ContactLogsResponse>(sampleLogs(1000));
    double tab = 0, labels = 0;
    for (auto _ : state) {
        // Measuring the two in turn exposes both to the same changes in machine load, which keeps
        // their ratio steadier than two separate runs would.
        tab += notesTabShownMs(controller);
        labels += plainLabelsShownMs();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["notes_tab_ms"] = tab / n;
    state.counters["plain_labels_ms"] = labels / n;
    // The ratio of the totals: 90 ms of tabs over 30 ms of labels gives 3. With no label time it
    // reports 0 instead of dividing by zero.
    state.counters["tab_over_labels"] = labels > 0 ? tab / labels : 0;
}
BENCHMARK(BM_NotesTabOverPlainLabels)->Unit(benchmark::kMillisecond)->Iterations(3);

// A printed card of six lines, as a scanner or a phone would give it.
QImage sampleCard()
{
    const QStringList lines { QStringLiteral("Priya Raman"), QStringLiteral("Regional Sales Manager"),
        QStringLiteral("Harborpine Logistics"), QStringLiteral("+1 415 555 0134"),
        QStringLiteral("priya.raman@harborpine.com"), QStringLiteral("www.harborpine.com") };
    QImage card(1600, 800, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    card.fill(Qt::white);
    QPainter p(&card);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(56);
    p.setFont(font);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPoint(90, 130 + 110 * i), lines.at(i));
    return card;
}

// The picture is written once, before the loop, to a folder that is removed with the function's
// end. Each iteration starts from the path, with a new service.
void BM_CardImageToCardData(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("card.png"));
    sampleCard().save(path);
    for (auto _ : state) {
        OcrService ocr;
        QCoro::Task<OcrOutcome> task = ocr.recognizeContact(path);
        QEventLoop loop;
        std::optional<OcrOutcome> outcome;
        task.then([&](OcrOutcome o) {
            outcome = std::move(o);
            loop.quit();
        });
        // The task may have finished before this point. Its quit() would then have had no effect
        // on a loop not yet running, and exec() would wait forever, so the loop is entered only
        // while the outcome is missing.
        if (!outcome)
            loop.exec();
        if (!outcome || !outcome->card) {
            state.SkipWithError("the card was not read");
            // SkipWithError() does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(outcome->card->email);
    }
}
// Wall-clock time, so that time spent waiting in the event loop counts as well as this thread's
// own work.
BENCHMARK(BM_CardImageToCardData)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the recogniser alone, on this thread, over the same picture.
void BM_CardImageBareRecognition(benchmark::State& state)
{
    const QImage card = sampleCard();
    // Fetched before the loop, so that getting the module is not timed. A null result ends the
    // case with an error instead of a measurement.
    const OcrModule* module = lazy_module::get<OcrModule>(lazy_module::kOcr);
    if (!module) {
        state.SkipWithError("no recogniser");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(module->recognize(card, QStringLiteral("eng"), {}).text);
}
BENCHMARK(BM_CardImageBareRecognition)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The application and its theme must exist before the cases run, since they create widgets and
// draw text.
int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppBaseTheme::apply(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
