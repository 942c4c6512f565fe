// Opening a contact profile from a detail answer already received: decoding
// the bytes, then the page built into a shown 1280 × 800 window, laid out and
// painted once. The reference does the same with as many plain labels as the
// profile had widgets before its styles moved to the page root, so the ratio
// compares like with like on a shared machine. The answer is one the local
// stand-in serves. The page's own reload is sent to a closed port: it fails
// at once and keeps the loaded detail, so no server work competes with the
// page for the processor. Both run under the program's theme (its style,
// fonts and style sheet), as the program shows them.

#include "app_base_theme.h"
#include "controller/contact_detail_controller.h"
#include "models/contact/contact_details.h"
#include "models/contact/contact_logs_response.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// Widgets of the opened profile (three columns and the Overview) before.
constexpr int kReferenceLabels = 474;

devserver::DevServer& standIn()
{
    static devserver::DevServer* server = [] {
        auto* s = new devserver::DevServer();
        s->start();
        return s;
    }();
    return *server;
}

struct Detail {
    qint64 id = 0;
    QByteArray bytes;
    QByteArray logs;
};

const Detail& detailAnswer()
{
    static const Detail detail = [] {
        devserver::DevServer& server = standIn();
        httplib::Client client("127.0.0.1", server.port());
        const httplib::Headers auth { { "Authorization", "Bearer " + server.issueAccessToken(1, 600) } };
        auto list = client.Get("/contacts/?page_size=1", auth);
        if (!list || list->status != 200)
            throw std::runtime_error("the stand-in did not answer the contact list");
        const auto id = boost::json::parse(list->body).at("results").at(0).at("id").as_int64();
        auto r = client.Get("/contacts/" + std::to_string(id) + "/", auth);
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the contact");
        auto logs = client.Get("/contacts/get_contact_logs/?contact_id=" + std::to_string(id), auth);
        if (!logs || logs->status != 200)
            throw std::runtime_error("the stand-in did not answer the contact's log");
        return Detail { id, QByteArray::fromStdString(r->body), QByteArray::fromStdString(logs->body) };
    }();
    return detail;
}

void signInToClosedPort()
{
    devserver::DevServer& server = standIn();
    SharedPref::useMemoryBackend();
    KeyValueBox::open(QString());
    env::loadText(QStringLiteral("BASE_URL=http://127.0.0.1:9"));
    env::captureServerAddresses();
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::userAccessTokenKey), QString::fromStdString(server.issueAccessToken(1, 3600)));
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::refreshTokenKey), QString::fromStdString(server.issueRefreshToken(1, 3600)));
}

// The window the pages open in, shown once, as the desktop shell's page area.
QWidget& pageArea()
{
    static QWidget* window = [] {
        auto* w = new QWidget;
        w->resize(1280, 800);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

// Places `page` in the shown window, lets the pending polish and layout
// requests run and paints the window once, synchronously.
void showLayOutAndPaint(QWidget* page)
{
    QWidget& window = pageArea();
    window.layout()->addWidget(page);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
    window.repaint();
}

void dispose(QWidget* page)
{
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

int paintedWidgets(QWidget* root)
{
    int n = 0;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisible())
            ++n;
    return n;
}

double g_referenceMs = 0;

void BM_DecodeDetail(benchmark::State& state)
{
    const QByteArray& bytes = detailAnswer().bytes;
    for (auto _ : state) {
        auto object = json::parseObject(bytes);
        auto details = ContactDetails::fromJson(*object);
        benchmark::DoNotOptimize(details);
    }
}
BENCHMARK(BM_DecodeDetail);

void BM_PlainLabelsShownAndPainted(benchmark::State& state)
{
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto* holder = new QWidget;
        auto* grid = new QGridLayout(holder);
        for (int i = 0; i < kReferenceLabels; ++i)
            grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(i), holder), i / 20, i % 20);
        showLayOutAndPaint(holder);
        totalMs += t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        dispose(holder);
        state.ResumeTiming();
    }
    g_referenceMs = totalMs / double(state.iterations());
    state.counters["widgets"] = kReferenceLabels;
}
BENCHMARK(BM_PlainLabelsShownAndPainted)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Runs after the reference; `ratio` is this page's mean time over the reference's.
void BM_OpenProfileShownAndPainted(benchmark::State& state)
{
    const Detail& detail = detailAnswer();
    signInToClosedPort();
    ContactDetailController controller;
    double totalMs = 0;
    int widgets = 0;
    controller.contactDetails = ContactDetails::fromJson(*json::parseObject(detail.bytes));
    controller.contactLogs = ContactLogsResponse::fromJson(*json::parseObject(detail.logs));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto* page = new ContactProfileScreenDesktop(&controller, detail.id, false);
        showLayOutAndPaint(page);
        totalMs += t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        if (page->bodyState() != QLatin1String("profile"))
            state.SkipWithError("the profile did not open from the loaded detail");
        widgets = paintedWidgets(page);
        dispose(page);
        state.ResumeTiming();
    }
    const double meanMs = totalMs / double(state.iterations());
    state.counters["widgets"] = widgets;
    state.counters["ms"] = meanMs;
    if (g_referenceMs > 0)
        state.counters["ratio"] = meanMs / g_referenceMs;
}
BENCHMARK(BM_OpenProfileShownAndPainted)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    AppBaseTheme::apply(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
