// The Leads page at 500 rows, through the page's own code under the
// program's theme, signed in against the stand-in (a child process):
// - a 500-lead page from its bytes to the page's painted table (the
//   controller's reader, the rows given to its list, the page filling its
//   table with the stage and call-remark codes, one frame of the table),
//   timed in one loop with a bare Boost.JSON parse of the same bytes and
//   the naive QJsonDocument + QTableWidget build of them;
// - the switch from 20 to 500 rows per page, from the ask to the painted
//   window, beside the naive build asking the stand-in for the same rows.

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "controller/leads_controller.h"
#include "pages/leads/leads_screen_desktop.h"
#include "pages/leads/leads_table_model.h"

#include "workspace_bench.h"

#include <httplib.h>

#include <boost/json.hpp>

#include <QCoroTask>

#include <stdexcept>

namespace {

const char* const kLeadPage500 = "/records/?page=1&page_size=500&ordering=-createdAt&all=false";

const std::string& leadsTabPage500()
{
    static const std::string bytes = [] {
        const bench::StandInProcess& server = bench::standInProcess();
        httplib::Client client("127.0.0.1", server.port);
        auto r = client.Get(kLeadPage500, httplib::Headers { { "Authorization", "Bearer " + server.accessToken } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the lead page");
        return r->body;
    }();
    return bytes;
}

// The page, opened once for the run (as the home area keeps it).
LeadsScreenDesktop* leadsPage()
{
    static LeadsScreenDesktop* page = [] {
        workspace_bench::signIn();
        return static_cast<LeadsScreenDesktop*>(createLeadsScreenDesktop());
    }();
    return page;
}

void BM_LeadsTabBareParse(benchmark::State& state)
{
    const std::string& bytes = leadsTabPage500();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_LeadsTabBareParse)->Unit(benchmark::kMillisecond);

void BM_LeadPageToPaintedTableOverReferences(benchmark::State& state)
{
    LeadsScreenDesktop* page = leadsPage();
    workspace_bench::Window window(page);
    auto* leads = core::find<LeadsController>();
    // Rows shown (benchmark may run this case more than once).
    if (!workspace_bench::spinUntil([&] { return !page->isBusy() && page->leadsModel()->rowCount() > 0; })) {
        state.SkipWithError("the first page did not come");
        return;
    }
    workspace_bench::waitForAnswers();
    workspace_bench::pageOverReferences(
        state, leadsTabPage500(), page->leadsTable(), LeadsTableModel::kRowHeight, [&](const QByteArray& body) {
            leads->all.state.rows.clear(); // the same rows again would change nothing
            auto read = leads->all.config().read(body, nullptr);
            if (!read || read->results.size() != 500)
                return false;
            leads->all.state.rows.assign(std::move(read->results));
            return page->leadsModel()->rowCount() == 500;
        });
    // The list as the server has it again, for the next case.
    QCoro::connect(page->refreshActiveTab(), page, [] {});
    workspace_bench::spinUntil([&] { return !page->isBusy() && page->leadsModel()->rowCount() == 20; });
    workspace_bench::waitForAnswers();
}
BENCHMARK(BM_LeadPageToPaintedTableOverReferences)->Unit(benchmark::kMillisecond);

void BM_LeadsSwitchTo500Rows(benchmark::State& state)
{
    LeadsScreenDesktop* page = leadsPage();
    workspace_bench::switchTo500(state,
        { page, [page](int size) { return page->changePageSize(size); }, [page] { return page->isBusy(); },
            [page] { return page->leadsModel()->rowCount(); } },
        kLeadPage500, LeadsTableModel::kRowHeight);
}
BENCHMARK(BM_LeadsSwitchTo500Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
