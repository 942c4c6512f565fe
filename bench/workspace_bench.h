#pragma once

// What the desktop list benchmarks share: the program signed in against the
// stand-in (in a child process, so its seeds are not this process's work),
// the controllers the home area's binding registers, a 1280 × 800 window
// with the overlay host, and the references measured beside a page in the
// same run:
// - the naive build: the same address asked through QNetworkAccessManager,
//   the answer read by QJsonDocument into a QTableWidget of one item a cell,
//   one frame painted;
// - for the timed switch to 500 rows, the page's own code: the page size
//   asked of the page (as the footer's menu does), until the rows are in the
//   model and the window is painted.
// Call bench::startStandInProcess() first thing in main().

#include "bindings/home_binding.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/auth_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "routes/app_pages.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include "../host/probe_input.h"
#include "naive_table.h"
#include "stand_in_process.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QCoroTask>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace workspace_bench {

// The stand-in user 1's session in memory, the program's addresses from
// `addresses` (an env text): the access token, and the refresh token when
// `withRefresh`.
inline void storeSession(const QString& addresses, bool withRefresh = true)
{
    const bench::StandInProcess& server = bench::standInProcess();
    SharedPref::useMemoryBackend();
    KeyValueBox::open(QString());
    env::loadText(addresses);
    env::captureServerAddresses();
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::userAccessTokenKey), QString::fromStdString(server.accessToken));
    if (withRefresh)
        SharedPref::saveString(
            QString::fromLatin1(prefkeys::refreshTokenKey), QString::fromStdString(server.refreshToken));
}

// The stored session taken up as at a launch past the first: the routes and
// the session's controller.
inline void startSignedIn()
{
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    core::Navigator::instance().setRoutes(AppPages::routes());
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<AuthController>())
        locator.putPermanent(std::make_unique<AuthController>());
}

// Signed in as user 1 of the stand-in, with the home area's controllers.
inline void signIn()
{
    storeSession(QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1\nFAVICON_BASE_URL=")
                     .arg(QString::fromStdString(bench::standInProcess().baseUrl())));
    startSignedIn();
    HomeBinding::dependencies();
}

// Spins the loop until `done`, waking every 2 ms; false past the limit.
inline bool spinUntil(const std::function<bool()>& done, int limitMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(2);
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Until no reply of any network manager is on its way (a page's follow-up
// requests), so that one case's work does not run into the next.
inline bool waitForAnswers(int limitMs = 30000)
{
    return spinUntil(
        [] {
            QList<QNetworkAccessManager*> managers
                = QCoreApplication::instance()->findChildren<QNetworkAccessManager*>();
            for (QWidget* w : QApplication::topLevelWidgets())
                managers += w->findChildren<QNetworkAccessManager*>();
            for (const QNetworkAccessManager* manager : std::as_const(managers))
                for (const QNetworkReply* reply : manager->findChildren<QNetworkReply*>())
                    if (!reply->isFinished())
                        return false;
            return true;
        },
        limitMs);
}

// A shown 1280 × 800 window with the overlay host and `page` filling it;
// the page is taken out again (not deleted) when the window goes.
struct Window {
    std::unique_ptr<QWidget> frame;
    QWidget* page;
    explicit Window(QWidget* shown)
        : frame(std::make_unique<QWidget>())
        , page(shown)
    {
        frame->resize(1280, 800);
        auto* layout = new QVBoxLayout(frame.get());
        layout->setContentsMargins(0, 0, 0, 0);
        new OverlayHost(frame.get());
        layout->addWidget(page);
        frame->show();
        QApplication::processEvents();
    }
    ~Window()
    {
        page->hide();
        page->setParent(nullptr);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

// The naive build of a page at `path` (with its query): asked, read with
// QJsonDocument, one item a cell of `columns` texts (the first string
// values of each row), one frame of `table` painted. The time in ms.
inline double naiveFetchAndPaint(
    QNetworkAccessManager& network, QTableWidget& table, const std::string& path, int columns, QImage& frame)
{
    const bench::StandInProcess& server = bench::standInProcess();
    QElapsedTimer timer;
    timer.start();
    QNetworkRequest request(QUrl(QString::fromStdString(server.baseUrl() + path)));
    request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + server.accessToken));
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    bench::fillNaiveTable(table, body, columns);
    {
        QPainter p(&frame);
        table.render(&p);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

inline void prepareNaive(QTableWidget& table, int rowHeight)
{
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(rowHeight);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.resize(1232, 600);
    table.show();
    QApplication::processEvents();
}

// How a page is asked for its page size and told busy, whatever its class.
struct Page {
    QWidget* widget = nullptr;
    std::function<QCoro::Task<>(int)> changePageSize;
    std::function<bool()> busy;
    std::function<int()> rows;
};

// Each iteration: the page back at 20 rows (not timed), then the switch to
// 500 timed from the ask to the painted window; beside it, the naive build
// of the same 500 rows asked from the same stand-in. Reported: the page's
// time, the naive time and their ratio, and the peak resident size.
inline void switchTo500(benchmark::State& state, Page page, const std::string& naivePath, int rowHeight)
{
    Window window(page.widget);
    if (!spinUntil([&] { return !page.busy() && page.rows() == 20; })) {
        state.SkipWithError("the first page did not come");
        return;
    }
    waitForAnswers();
    QNetworkAccessManager network;
    QTableWidget naive;
    prepareNaive(naive, rowHeight);
    QImage frame(naive.size(), QImage::Format_ARGB32_Premultiplied);
    double ours = 0, theirs = 0, worst = 0;
    int rows = 0;
    for (auto _ : state) {
        QCoro::connect(page.changePageSize(20), page.widget, [] {});
        if (!spinUntil([&] { return !page.busy() && page.rows() == 20; })) {
            state.SkipWithError("the page did not go back to 20 rows");
            break;
        }
        waitForAnswers();
        QElapsedTimer timer;
        timer.start();
        // Busy from the ask until the rows are set (as many as the list has, up to 500).
        QCoro::connect(page.changePageSize(500), page.widget, [] {});
        if (!spinUntil([&] { return !page.busy(); }) || page.rows() <= 20) {
            state.SkipWithError("the 500-row page did not come");
            break;
        }
        rows = page.rows();
        window.frame->repaint();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        ours += ms;
        worst = std::max(worst, ms);
        waitForAnswers();
        theirs += naiveFetchAndPaint(network, naive, naivePath, 16, frame);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["rows"] = rows;
    state.counters["switch_ms"] = ours / n;
    state.counters["worst_switch_ms"] = worst;
    state.counters["naive_ms"] = theirs / n;
    state.counters["switch_over_naive"] = theirs > 0 ? ours / theirs : 0;
    state.counters["VmHWM_MiB"] = double(probe_input::statusKiB("VmHWM")) / 1024.0;
    state.counters["VmRSS_MiB"] = double(probe_input::statusKiB("VmRSS")) / 1024.0;
}

// Each iteration in one loop: the bare Boost.JSON parse of `bytes`, then
// the page's own path from the bytes to its painted table (`show`), then
// the naive build of the same bytes; reported as ratios to both.
template <class Show>
void pageOverReferences(benchmark::State& state, const std::string& bytes, QWidget* table, int rowHeight, Show show)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray body = QByteArray::fromStdString(bytes);
    QTableWidget naive;
    prepareNaive(naive, rowHeight);
    QImage frame(table->size().expandedTo(naive.size()), QImage::Format_ARGB32_Premultiplied);
    Clock::duration parsing {}, ours {}, theirs {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(boost::json::parse(bytes));
        const auto t1 = Clock::now();
        if (!show(body)) {
            state.SkipWithError("the page did not show the rows");
            break;
        }
        {
            QPainter p(&frame);
            table->render(&p);
        }
        const auto t2 = Clock::now();
        bench::fillNaiveTable(naive, body, 16);
        {
            QPainter p(&frame);
            naive.render(&p);
        }
        const auto t3 = Clock::now();
        parsing += t1 - t0;
        ours += t2 - t1;
        theirs += t3 - t2;
    }
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["parse_ms"] = benchmark::Counter(ms(parsing), benchmark::Counter::kAvgIterations);
    state.counters["painted_ms"] = benchmark::Counter(ms(ours), benchmark::Counter::kAvgIterations);
    state.counters["naive_ms"] = benchmark::Counter(ms(theirs), benchmark::Counter::kAvgIterations);
    if (ms(parsing) > 0)
        state.counters["painted_over_parse"] = ms(ours) / ms(parsing);
    if (ms(theirs) > 0)
        state.counters["painted_over_naive"] = ms(ours) / ms(theirs);
}

} // namespace workspace_bench
