// The desktop company workspace on a shared machine, each against its own
// reference:
// - a 500-company page from its bytes to the table painted once (decode,
//   rows set, one frame of the frozen-column table), timed in one loop with
//   the bare Boost.JSON parse of the same bytes and reported as the ratio;
// - opening a company profile from a detail answer already received: the
//   bytes decoded, the page built into a shown 1280 × 800 window, laid out
//   and painted once. Its own log request goes to a closed port and fails
//   at once, so no server work competes with the page.

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "controller/companies_controller.h"
#include "models/company/company_details.h"
#include "models/company/company_model.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>
#include <stdexcept>

namespace {

devserver::DevServer& standIn()
{
    static devserver::DevServer* server = [] {
        auto* s = new devserver::DevServer();
        s->start();
        return s;
    }();
    return *server;
}

httplib::Headers benchAuth()
{
    return { { "Authorization", "Bearer " + standIn().issueAccessToken(1, 600) } };
}

// 500 rows as the stand-in serves them, ids made unique.
const std::string& page500()
{
    static const std::string bytes = [] {
        httplib::Client client("127.0.0.1", standIn().port());
        auto r = client.Get("/companies/?page_size=200", benchAuth());
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the company page");
        const boost::json::object served = boost::json::parse(r->body).as_object();
        const boost::json::array& rows = served.at("results").as_array();
        boost::json::array results;
        for (int i = 0; results.size() < 500; ++i) {
            boost::json::object row = rows.at(std::size_t(i) % rows.size()).as_object();
            row["id"] = i + 1;
            results.push_back(std::move(row));
        }
        boost::json::object page;
        page["totalData"] = 500;
        page["count"] = 500;
        page["next"] = nullptr;
        page["previous"] = nullptr;
        page["results"] = std::move(results);
        return boost::json::serialize(page);
    }();
    return bytes;
}

struct CompanyBenchDetail {
    qint64 id = 0;
    QByteArray bytes;
};

const CompanyBenchDetail& detailAnswer()
{
    static const CompanyBenchDetail detail = [] {
        httplib::Client client("127.0.0.1", standIn().port());
        auto list = client.Get("/companies/?page_size=1", benchAuth());
        if (!list || list->status != 200)
            throw std::runtime_error("the stand-in did not answer the company list");
        const auto id = boost::json::parse(list->body).at("results").at(0).at("id").as_int64();
        auto r = client.Get("/companies/" + std::to_string(id) + "/", benchAuth());
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the company");
        return CompanyBenchDetail { id, QByteArray::fromStdString(r->body) };
    }();
    return detail;
}

void signInToClosedPort()
{
    SharedPref::useMemoryBackend();
    KeyValueBox::open(QString());
    env::loadText(QStringLiteral("BASE_URL=http://127.0.0.1:9"));
    env::captureServerAddresses();
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::userAccessTokenKey), QString::fromStdString(standIn().issueAccessToken(1, 3600)));
}

// The table as the Companies page builds it.
struct CompanyBenchTable {
    CompaniesTableModel model;
    DtFrozenTableShell shell;
    CompanyBenchTable()
    {
        shell.setFrozenWidth(CompaniesTableModel::kFrozenWidth);
        shell.setScrollMinWidth(CompaniesTableModel::kScrollWidth);
        shell.setRowHeight(CompaniesTableModel::kRowHeight);
        shell.setLocalSort(false);
        shell.setModel(&model, CompaniesTableModel::kFrozenColumns);
        shell.setColumnDelegate(CompaniesTableModel::Select, new DtCheckBoxDelegate(&shell));
        shell.setColumnDelegate(CompaniesTableModel::Name, new DtAvatarDelegate(28, &shell));
        shell.resize(1232, 600);
        shell.show();
        QApplication::processEvents();
    }
};

void BM_BareParse(benchmark::State& state)
{
    const std::string& bytes = page500();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

// Each iteration: the bare parse, then the page to the painted table; the
// ratio is the second over the first.
void BM_PageToPaintedTableOverBareParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& bytes = page500();
    const QByteArray body = QByteArray::fromStdString(bytes);
    CompanyBenchTable table;
    QImage frame(table.shell.size(), QImage::Format_ARGB32_Premultiplied);
    Clock::duration parsing {}, painting {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(boost::json::parse(bytes));
        const auto t1 = Clock::now();
        auto page = CompanyResponse::fromBytes(body);
        if (!page || page->results.size() != 500) {
            state.SkipWithError("the page did not decode to 500 rows");
            break;
        }
        table.model.setRows(std::move(page->results));
        QPainter p(&frame);
        table.shell.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
        const auto t2 = Clock::now();
        parsing += t1 - t0;
        painting += t2 - t1;
    }
    const double p = std::chrono::duration<double, std::milli>(parsing).count();
    const double d = std::chrono::duration<double, std::milli>(painting).count();
    state.counters["parse_ms"] = benchmark::Counter(p, benchmark::Counter::kAvgIterations);
    state.counters["painted_ms"] = benchmark::Counter(d, benchmark::Counter::kAvgIterations);
    if (p > 0)
        state.counters["ratio"] = d / p;
}
BENCHMARK(BM_PageToPaintedTableOverBareParse)->Unit(benchmark::kMillisecond);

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

void BM_OpenProfileFromLoadedDetail(benchmark::State& state)
{
    const CompanyBenchDetail& detail = detailAnswer();
    signInToClosedPort();
    CompaniesController controller;
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        controller.companyDetails = CompanyDetailsModel::fromBytes(detail.bytes);
        auto* page = new CompanyProfileScreenDesktop(&controller, detail.id, false);
        pageArea().layout()->addWidget(page);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
        pageArea().repaint();
        totalMs += t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        if (page->bodyState() != QLatin1String("profile"))
            state.SkipWithError("the profile did not open from the loaded detail");
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ms"] = totalMs / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_OpenProfileFromLoadedDetail)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
