// The desktop dashboard from its data in hand to every section painted:
// the controller's five loads are answered by the stand-in before the
// clock starts (a request's round trip is no work of the page), then the
// page is built from what the controller holds and rendered once. The
// reference in the same run does the same on its side: a page of as many
// plain labels as the loaded dashboard shows, with one ring drawn straight
// with QPainter, built and rendered once at the same size. Neither side is
// shown first, so neither paints a frame the other does not.

#include "app_base_theme.h"
#include "controller/auth_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/task_controller.h"
#include "core/service_locator.h"
#include "pages/dashboard/dashboard_screen_desktop.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include <dev_server.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

const QSize kFrame(1040, 760);

devserver::DevServer& server()
{
    static devserver::DevServer* s = [] {
        auto* srv = new devserver::DevServer();
        srv->start();
        return srv;
    }();
    return *s;
}

void signIn()
{
    env::resetForTests();
    env::loadText(QStringLiteral("BASE_URL=") + QString::fromStdString(server().baseUrl()));
    env::captureServerAddresses();
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::userAccessTokenKey), QString::fromStdString(server().issueAccessToken(1, 3600)));
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::refreshTokenKey), QString::fromStdString(server().issueRefreshToken(1, 3600)));
    if (!core::isRegistered<AuthController>())
        core::ServiceLocator::instance().putPermanent(std::make_unique<AuthController>());
}

bool loaded(const DashboardController* c)
{
    return !c->isStatsLoading.peek() && !c->isPipelineLoading.peek() && !c->isSourcesLoading.peek()
        && !c->isTasksLoading.peek() && !c->team.state.isLoading.peek() && c->stats.peek() && c->pipeline.peek()
        && c->sources.peek() && !c->team.state.rows.peek().isEmpty();
}

int g_labels = 0;
double g_referenceMs = 0;
double g_referenceCpuMs = 0;

// The main thread's CPU time: on a busy machine the wall clock also counts
// the time other processes held the core.
double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class T> T* ensure()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<T>())
        locator.put(std::make_unique<T>());
    return locator.find<T>();
}

// Registers the controllers the page reads and waits for their answers.
DashboardController* loadedController()
{
    signIn();
    TaskController* tasks = ensure<TaskController>();
    DashboardController* c = ensure<DashboardController>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((!loaded(c) || !tasks->options.assignableUsersLoaded.peek()) && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    return loaded(c) ? c : nullptr;
}

void BM_DashboardDataInToPainted(benchmark::State& state)
{
    DashboardController* c = loadedController();
    if (!c) {
        state.SkipWithError("the dashboard did not load");
        return;
    }
    double totalMs = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpuStart = threadCpuMs();
        auto page = std::make_unique<DashboardScreenDesktop>();
        page->resize(kFrame);
        QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&frame);
        page->render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
        cpuMs += threadCpuMs() - cpuStart;
        totalMs += double(t.nsecsElapsed()) / 1e6;
        g_labels = int(page->findChildren<QLabel*>().size());
        page.reset();
        QApplication::processEvents();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double meanMs = totalMs / n;
    state.counters["ms"] = meanMs;
    state.counters["cpu_ms"] = cpuMs / n;
    state.counters["labels"] = g_labels;
    if (g_referenceMs > 0) {
        state.counters["over_reference"] = meanMs / g_referenceMs;
        state.counters["cpu_over_reference"] = cpuMs / n / g_referenceCpuMs;
    }
}

// A ring of five segments, drawn by hand.
class PlainRing : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(12, 12, -12, -12);
        const QColor colours[] = { Qt::blue, Qt::green, Qt::red, Qt::yellow, Qt::magenta };
        for (int i = 0; i < 5; ++i) {
            p.setPen(QPen(colours[i], 22, Qt::SolidLine, Qt::FlatCap));
            p.drawArc(box, i * 72 * 16, 72 * 16);
        }
    }
};

void BM_ReferenceLabelsAndRing(benchmark::State& state)
{
    const int labels = std::max(g_labels, 120);
    double totalMs = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpuStart = threadCpuMs();
        QWidget page;
        auto* grid = new QGridLayout(&page);
        for (int i = 0; i < labels; ++i)
            grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(i), &page), i / 6, i % 6);
        auto* ring = new PlainRing;
        ring->setFixedSize(150, 150);
        grid->addWidget(ring, labels / 6 + 1, 0);
        page.resize(kFrame);
        QImage frame(page.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&frame);
        page.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
        cpuMs += threadCpuMs() - cpuStart;
        totalMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    g_referenceMs = totalMs / n;
    g_referenceCpuMs = cpuMs / n;
    state.counters["ms"] = g_referenceMs;
    state.counters["cpu_ms"] = g_referenceCpuMs;
}

} // namespace

// The dashboard first (its label count sizes the reference), the reference,
// then the dashboard again with its ratio to the reference.
BENCHMARK(BM_DashboardDataInToPainted)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReferenceLabelsAndRing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardDataInToPainted)->Unit(benchmark::kMillisecond)->Iterations(100);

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
