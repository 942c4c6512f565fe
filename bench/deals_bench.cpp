// Decoding a 500-deal page from its bytes into DealResponse, against a bare
// Boost.JSON parse of the same bytes. The rows are the stand-in's own deals
// (with their partner, contact, company and business-record blocks), repeated
// under new ids to fill 500. Then the Deals page switched to 500 rows a
// page through its own code, under the program's theme.

#include "app_base_theme.h"
#include "decode_bench.h"
#include "models/deal/deal_model.h"
#include "pages/deals/deals_screen_desktop.h"
#include "pages/deals/deals_table_model.h"
#include "workspace_bench.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace {

const std::string& dealPage500()
{
    static const std::string bytes = [] {
        devserver::DevServer server;
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const std::string token = server.issueAccessToken(1, 600);
        auto r = client.Get("/deals/?search=&ordering=-createdAt&page=1&page_size=500",
            httplib::Headers { { "Authorization", "Bearer " + token } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the deal page");
        server.stop();
        boost::json::object page = boost::json::parse(r->body).as_object();
        const boost::json::array seen = page.at("results").as_array();
        if (seen.empty())
            throw std::runtime_error("the stand-in has no deals");
        boost::json::array rows;
        for (std::int64_t i = 0; i < 500; ++i) {
            boost::json::object row = seen[std::size_t(i) % seen.size()].as_object();
            row["id"] = i + 1;
            rows.push_back(std::move(row));
        }
        page["count"] = 500;
        page["next"] = nullptr;
        page["results"] = std::move(rows);
        return boost::json::serialize(page);
    }();
    return bytes;
}

void BM_BareParseDeals(benchmark::State& state)
{
    decode_bench::bareParse(state, dealPage500());
}
BENCHMARK(BM_BareParseDeals);

void BM_DecodeDealPage(benchmark::State& state)
{
    const std::string& bytes = dealPage500();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    for (auto _ : state) {
        auto page = DealResponse::fromBytes(view);
        if (!page || page->results.size() != 500)
            state.SkipWithError("the page did not decode");
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeDealPage);

void BM_DealDecodeOverParseRatio(benchmark::State& state)
{
    decode_bench::decodeOverParse(
        state, dealPage500(), [](QByteArrayView view) { return DealResponse::fromBytes(view); });
}
BENCHMARK(BM_DealDecodeOverParseRatio);

// The Deals page through its own code (signed in against the stand-in in a
// child process): from the ask for 500 rows a page to the painted window,
// beside the naive build asking for the same rows.
void BM_DealsSwitchTo500Rows(benchmark::State& state)
{
    static DealsScreenDesktop* page = [] {
        workspace_bench::signIn();
        return static_cast<DealsScreenDesktop*>(createDealsScreenDesktop());
    }();
    workspace_bench::switchTo500(state,
        { page, [](int size) { return page->changePageSize(size); }, [] { return page->isBusy(); },
            [] { return page->dealsModel()->rowCount(); } },
        "/deals/?search=&ordering=-createdAt&page=1&page_size=500", DealsTableModel::kRowHeight);
}
BENCHMARK(BM_DealsSwitchTo500Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
