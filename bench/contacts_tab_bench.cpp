// The Contacts tab at 500 rows. From the bytes of a 500-row contacts page
// to the contacts table painted once (decode, table model, one frame of the
// frozen-column table), against a bare Boost.JSON parse of the same bytes
// and against the naive build (QJsonDocument into a QTableWidget of items).
// The switch from 20 to 500 rows through the page, against the naive build
// asking the stand-in for the same rows.
// And the memory of the whole tab signed in against the stand-in: 20 rows,
// then 500 rows scrolled through once, as heap in use and resident size.
// The stand-in runs in a child process, so its seeds are not counted; run
// the memory case alone (--benchmark_filter=Memory) too, to see the figures
// without the other cases' freed pages.

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/auth_controller.h"
#include "controller/contact_list_controller.h"
#include "controller/home_controller.h"
#include "controller/my_contacts_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/contact/contact_model.h"
#include "pages/contacts/contacts_screen_desktop.h"
#include "pages/contacts/contacts_table.h"
#include "routes/app_pages.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include "stand_in_process.h"
#include "workspace_bench.h"
#include "naive_table.h"

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace {

const std::string& page500()
{
    static const std::string bytes = [] {
        const bench::StandInProcess& server = bench::standInProcess();
        httplib::Client client("127.0.0.1", server.port);
        auto r = client.Get("/contacts/?page=1&page_size=500",
            httplib::Headers { { "Authorization", "Bearer " + server.accessToken } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the contact page");
        return r->body;
    }();
    return bytes;
}

void BM_BareParse(benchmark::State& state)
{
    const std::string& bytes = page500();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_PageToPaintedTable(benchmark::State& state)
{
    const std::string& bytes = page500();
    const QByteArray body = QByteArray::fromStdString(bytes);
    ContactsTable table(ContactsTableModel::Kind::Workspace);
    table.resize(1232, 600);
    table.show();
    QApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto page = ContactModel::fromBytes(body);
        if (!page || page->results.size() != 500) {
            state.SkipWithError("the page did not decode to 500 rows");
            break;
        }
        table.model()->setRows(ContactsTableModel::sorted(std::move(page->results), QString(), true));
        QPainter p(&frame);
        table.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_PageToPaintedTable)->Unit(benchmark::kMillisecond);

// The naive build of the same page: QJsonDocument, one QTableWidgetItem a
// cell, the same 16 texts a row, one frame painted.
void BM_NaivePageToPaintedTableWidget(benchmark::State& state)
{
    static const char* const keys[]
        = { "name", "email", "title", "source", "country", "created_on", "call_status", "call_remark", "business_name",
              "corporate_phone", "seniority", "departments", "stage", "updated_at", "country_code", "mobile_phone" };
    constexpr int kNaiveColumns = int(std::size(keys));
    const QByteArray body = QByteArray::fromStdString(page500());
    QTableWidget table;
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(ContactsTableModel::kRowHeight);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.resize(1232, 600);
    table.show();
    QApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const QJsonArray rows = QJsonDocument::fromJson(body).object().value(QLatin1String("results")).toArray();
        table.clear();
        table.setColumnCount(kNaiveColumns);
        table.setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonObject row = rows.at(r).toObject();
            for (int c = 0; c < kNaiveColumns; ++c)
                table.setItem(r, c, new QTableWidgetItem(row.value(QLatin1String(keys[c])).toString()));
        }
        QPainter p(&frame);
        table.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_NaivePageToPaintedTableWidget)->Unit(benchmark::kMillisecond);

// Both builds of the page in one loop, reported as the table's time over the
// naive build's.
void BM_PageToPaintedTableOverNaive(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray body = QByteArray::fromStdString(page500());
    ContactsTable table(ContactsTableModel::Kind::Workspace);
    table.resize(1232, 600);
    table.show();
    QTableWidget naive;
    naive.verticalHeader()->hide();
    naive.verticalHeader()->setDefaultSectionSize(ContactsTableModel::kRowHeight);
    naive.resize(1232, 600);
    naive.show();
    QApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    Clock::duration ours {}, theirs {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto page = ContactModel::fromBytes(body);
        table.model()->setRows(ContactsTableModel::sorted(std::move(page->results), QString(), true));
        {
            QPainter p(&frame);
            table.render(&p);
        }
        const auto t1 = Clock::now();
        bench::fillNaiveTable(naive, body, 16);
        {
            QPainter p(&frame);
            naive.render(&p);
        }
        const auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    const double a = std::chrono::duration<double, std::milli>(ours).count();
    const double b = std::chrono::duration<double, std::milli>(theirs).count();
    state.counters["table_ms"] = benchmark::Counter(a, benchmark::Counter::kAvgIterations);
    state.counters["naive_ms"] = benchmark::Counter(b, benchmark::Counter::kAvgIterations);
    state.counters["table_over_naive"] = b > 0 ? a / b : 0;
}
BENCHMARK(BM_PageToPaintedTableOverNaive)->Unit(benchmark::kMillisecond);

// ---- scrolling ----

QList<DtChipOption> callStatusOptions()
{
    return { { QStringLiteral("Not Called"), QStringLiteral("Not Called"), QStringLiteral("#64748B") },
        { QStringLiteral("Connected"), QStringLiteral("Connected"), QStringLiteral("#15803D") },
        { QStringLiteral("No Answer"), QStringLiteral("No Answer"), QStringLiteral("#B45309") },
        { QStringLiteral("Call Back"), QStringLiteral("Call Back"), QStringLiteral("#1D4ED8") },
        { QStringLiteral("Wrong Number"), QStringLiteral("Wrong Number"), QStringLiteral("#DB0000") } };
}

// One frame of a real scroll: the bar moved by a page, then the viewports
// painted (both parts of the frozen table move).
double scrollFrameMs(QScrollBar* bar, std::initializer_list<QWidget*> viewports)
{
    QElapsedTimer timer;
    timer.start();
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    for (QWidget* v : viewports)
        v->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The contacts table (500 rows x 16 columns, avatars, chips) against a
// QTableWidget of the same 500 x 16 texts, each scrolled a page a frame, in
// turns within one loop.
void BM_ContactsTableScrollFrame(benchmark::State& state)
{
    const QByteArray body = QByteArray::fromStdString(page500());
    auto page = ContactModel::fromBytes(body);
    if (!page || page->results.size() != 500) {
        state.SkipWithError("the page did not decode to 500 rows");
        return;
    }
    QWidget window;
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* table = new ContactsTable(ContactsTableModel::Kind::Workspace);
    layout->addWidget(table);
    table->setCallOptions(callStatusOptions(), {});
    table->model()->setRows(page->results);
    window.show();

    QTableWidget naive;
    naive.verticalHeader()->hide();
    naive.verticalHeader()->setDefaultSectionSize(ContactsTableModel::kRowHeight);
    naive.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    naive.setColumnCount(ContactsTableModel::ColumnCount - 1);
    naive.setRowCount(int(page->results.size()));
    for (int r = 0; r < table->model()->rowCount(); ++r)
        for (int c = 1; c < ContactsTableModel::ColumnCount; ++c)
            naive.setItem(r, c - 1, new QTableWidgetItem(table->model()->index(r, c).data().toString()));
    naive.resize(1232, 752);
    naive.show();
    QApplication::processEvents();

    DtTableView* scroll = table->shell()->scrollView();
    DtTableView* frozen = table->shell()->frozenView();
    double ours = 0, theirs = 0, worst = 0;
    for (auto _ : state) {
        const double a = scrollFrameMs(scroll->verticalScrollBar(), { scroll->viewport(), frozen->viewport() });
        const double b = scrollFrameMs(naive.verticalScrollBar(), { naive.viewport() });
        ours += a;
        theirs += b;
        worst = std::max(worst, a);
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = ours / n;
    state.counters["worst_frame_ms"] = worst;
    state.counters["table_widget_frame_ms"] = theirs / n;
    state.counters["frame_over_table_widget"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_ContactsTableScrollFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- the switch to 500 rows, through the page ----

// The Contacts page signed in against the stand-in: from the ask for 500
// rows a page to the painted window, beside the naive build asking the
// stand-in for the same rows.
// The page goes at the end, so that no later case finds it holding the
// controllers it was given.
void BM_ContactsSwitchTo500Rows(benchmark::State& state)
{
    workspace_bench::signIn();
    auto page = std::make_unique<ContactsScreenDesktop>();
    ContactsScreenDesktop* shown = page.get();
    workspace_bench::switchTo500(state,
        { shown, [shown](int size) { return shown->changePageSize(size); }, [shown] { return shown->isPageLoading(); },
            [shown] { return shown->contactsTable()->model()->rowCount(); } },
        "/contacts/?page=1&page_size=500", ContactsTableModel::kRowHeight);
    workspace_bench::waitForAnswers();
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ContactsSwitchTo500Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- the tab's memory ----

double heapInUseMiB()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

bool spinUntilTabBench(const std::function<bool()>& done, int limitMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Every row painted once: the scrolling part moved a page at a time.
void scrollThroughOnce(ContactsTable* table)
{
    QScrollBar* bar = table->shell()->scrollView()->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        table->shell()->scrollView()->viewport()->repaint();
        table->shell()->frozenView()->viewport()->repaint();
    }
    bar->setValue(0);
    QCoreApplication::processEvents();
}

// A new T registered in place of any T registered before.
template <class T> T* putFresh()
{
    auto& locator = core::ServiceLocator::instance();
    locator.remove<T>(QString(), true);
    return locator.put(std::make_unique<T>());
}

// Signed in as user 1 against the stand-in, the Contacts tab in a 1280 x 800
// window: the heap and resident size with the first 20 rows shown, then
// with 500 rows shown and scrolled through.
void BM_ContactsTabMemory(benchmark::State& state)
{
    workspace_bench::storeSession(
        QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1").arg(QString::fromStdString(bench::standInProcess().baseUrl())));
    workspace_bench::startSignedIn();
    // Controllers of its own: an earlier case of the run may have left its
    // instances registered, at another page size or still loading, and the
    // locator would hand those to the page.
    putFresh<MyContactsController>();
    putFresh<ContactListController>();
    putFresh<HomeController>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto& locator = core::ServiceLocator::instance();

    double before = 0, at20 = 0, at500 = 0, rss20 = 0, rss500 = 0;
    for (auto _ : state) {
        before = heapInUseMiB();
        auto window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        new OverlayHost(window.get());
        auto* screen = new ContactsScreenDesktop;
        layout->addWidget(screen);
        window->show();
        ContactsTable* table = screen->contactsTable();
        if (!spinUntilTabBench([&] { return !screen->isPageLoading() && table->model()->rowCount() == 20; })) {
            state.SkipWithError("the first page did not come");
            break;
        }
        scrollThroughOnce(table);
        at20 = heapInUseMiB();
        rss20 = residentMiB();
        QCoro::connect(screen->changePageSize(500), screen, [] {});
        if (!spinUntilTabBench([&] { return !screen->isPageLoading() && table->model()->rowCount() == 500; })) {
            state.SkipWithError("the 500-row page did not come");
            break;
        }
        scrollThroughOnce(table);
        at500 = heapInUseMiB();
        rss500 = residentMiB();
        window.reset();
        spinUntilTabBench([] { return true; });
    }
    locator.reset();
    state.counters["heap_MiB_20_rows"] = at20 - before;
    state.counters["heap_MiB_500_rows"] = at500 - before;
    state.counters["heap_KB_per_added_row"] = (at500 - at20) * 1024.0 / 480.0;
    state.counters["rss_MiB_20_rows"] = rss20;
    state.counters["rss_MiB_500_rows"] = rss500;
}
BENCHMARK(BM_ContactsTabMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::startStandInProcess(); // before any thread exists
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppBaseTheme::apply(app); // the application's style, fonts and style sheet, as the program runs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
