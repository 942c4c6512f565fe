// The desktop company workspace under the program's theme, signed in
// against the stand-in (a child process), each case against its own
// reference:
// - a 500-company page from its bytes to the page's painted table (the
//   controller's reader, the rows given to its list, the page filling its
//   table, one frame), timed in one loop with the bare Boost.JSON parse of
//   the same bytes and the naive QJsonDocument + QTableWidget build;
// - the switch from 20 to 500 rows per page through the page, from the ask
//   to the painted window, beside the naive build asking for the same rows;
// - opening a company profile from a detail answer already received: the
//   bytes decoded, the page built into a shown 1280 × 800 window, laid out
//   and painted once. Its own log request goes to a closed port and fails
//   at once, so no server work competes with the page.

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "controller/companies_controller.h"
#include "models/company/company_details.h"
#include "models/company/company_model.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_screen_desktop.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"

#include "workspace_bench.h"

#include <httplib.h>

#include <boost/json.hpp>

#include <QCoroTask>

#include <stdexcept>

namespace {

const char* const kCompanyPage500 = "/companies/?page=1&page_size=500";

httplib::Headers benchAuth()
{
    return { { "Authorization", "Bearer " + bench::standInProcess().accessToken } };
}

// 500 rows as the stand-in serves them, ids made unique.
const std::string& page500()
{
    static const std::string bytes = [] {
        httplib::Client client("127.0.0.1", bench::standInProcess().port);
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
        httplib::Client client("127.0.0.1", bench::standInProcess().port);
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
    workspace_bench::storeSession(QStringLiteral("BASE_URL=http://127.0.0.1:9"), false);
}

// The page as the shell opens it (with its binding), once for the run.
CompanyScreenDesktop* companiesPage()
{
    static CompanyScreenDesktop* page = [] {
        workspace_bench::signIn();
        return static_cast<CompanyScreenDesktop*>(
            desktoppages::constantPage(QStringLiteral("CompanyScreenDesktop"), QStringLiteral("Companies")));
    }();
    return page;
}

void BM_BareParse(benchmark::State& state)
{
    const std::string& bytes = page500();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_PageToPaintedTableOverReferences(benchmark::State& state)
{
    CompanyScreenDesktop* page = companiesPage();
    workspace_bench::Window window(page);
    auto* companies = core::find<CompaniesController>();
    if (!workspace_bench::spinUntil([&] { return !page->isBusy() && page->companiesModel()->rowCount() > 0; })) {
        state.SkipWithError("the first page did not come");
        return;
    }
    workspace_bench::waitForAnswers();
    workspace_bench::pageOverReferences(
        state, page500(), page->companiesTable(), CompaniesTableModel::kRowHeight, [&](const QByteArray& body) {
            companies->all.state.rows.clear(); // the same rows again would change nothing
            auto read = companies->all.config().read(body, nullptr);
            if (!read || read->results.size() != 500)
                return false;
            companies->all.state.rows.assign(std::move(read->results));
            return page->companiesModel()->rowCount() > 20;
        });
    // The list as the server has it again, for the next case.
    QCoro::connect(page->refreshActiveTab(), page, [] {});
    workspace_bench::spinUntil([&] { return !page->isBusy() && page->companiesModel()->rowCount() == 20; });
    workspace_bench::waitForAnswers();
}
BENCHMARK(BM_PageToPaintedTableOverReferences)->Unit(benchmark::kMillisecond);

void BM_CompaniesSwitchTo500Rows(benchmark::State& state)
{
    CompanyScreenDesktop* page = companiesPage();
    workspace_bench::switchTo500(state,
        { page, [page](int size) { return page->changePageSize(size); }, [page] { return page->isBusy(); },
            [page] { return page->companiesModel()->rowCount(); } },
        kCompanyPage500, CompaniesTableModel::kRowHeight);
}
BENCHMARK(BM_CompaniesSwitchTo500Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
    bench::startStandInProcess(); // before any thread exists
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
