// Decoding a 500-deal page from its bytes into DealResponse, against a bare
// Boost.JSON parse of the same bytes. The rows are the stand-in's own deals
// (with their partner, contact, company and business-record blocks), repeated
// under new ids to fill 500. Then the Deals tab at 500 rows: from the same
// bytes to the deal table painted once (decode, table model with its amount
// and date texts, one frame of the frozen-column table with the stage and
// priority chips).

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "decode_bench.h"
#include "models/deal/deal_model.h"
#include "pages/deals/deals_table_model.h"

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

QList<DtChipOption> dealTabOptions(const QStringList& values)
{
    static const char* const colours[] = { "#2563EB", "#16A34A", "#F59E0B", "#DC2626", "#7C3AED", "#0891B2" };
    QList<DtChipOption> out;
    for (qsizetype i = 0; i < values.size(); ++i)
        out.append({ values[i], values[i], QString::fromLatin1(colours[i % 6]) });
    return out;
}

void BM_DealPageToPaintedTable(benchmark::State& state)
{
    const std::string& bytes = dealPage500();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    DealsTableModel model;
    DtFrozenTableShell table;
    table.setFrozenWidth(DealsTableModel::kFrozenWidth);
    table.setScrollMinWidth(DealsTableModel::kScrollWidth);
    table.setRowHeight(DealsTableModel::kRowHeight);
    table.setModel(&model, DealsTableModel::kFrozenColumns);
    table.setColumnDelegate(DealsTableModel::Select, new DtCheckBoxDelegate(&table));
    table.setColumnDelegate(DealsTableModel::Name, new DtAvatarDelegate(28, &table));
    DtOptionChipConfig stage;
    stage.options = dealTabOptions({ "prospecting", "qualification", "proposal", "negotiation", "won", "lost" });
    DtOptionChipConfig priority;
    priority.options = dealTabOptions({ "low", "medium", "high" });
    table.setColumnDelegate(DealsTableModel::Stage, new DtOptionChipDelegate(stage, &table));
    table.setColumnDelegate(DealsTableModel::Priority, new DtOptionChipDelegate(priority, &table));
    table.resize(1232, 600);
    table.show();
    QApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto page = DealResponse::fromBytes(view);
        if (!page || page->results.size() != 500) {
            state.SkipWithError("the page did not decode to 500 rows");
            break;
        }
        model.setRows(std::move(page->results));
        QPainter p(&frame);
        table.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DealPageToPaintedTable)->Unit(benchmark::kMillisecond);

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
