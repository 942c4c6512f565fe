// Decoding a 500-company page from its bytes into CompanyResponse, against a
// bare Boost.JSON parse of the same bytes. The page is made of rows the
// local stand-in serves, so it has the fields and nesting of a real one.

#include "decode_bench.h"
#include "models/company/company_model.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Built on the first call and kept for the process, so the server runs only while the page is
// being made. If building throws, the static stays uninitialised and the next call tries again.
const std::string& page500()
{
    static const std::string bytes = [] {
        devserver::DevServer server;
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const std::string token = server.issueAccessToken(1, 600);
        auto r = client.Get("/companies/?page_size=200", httplib::Headers { { "Authorization", "Bearer " + token } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the company page");
        const boost::json::object served = boost::json::parse(r->body).as_object();
        // Refers into `served`, which must stay alive until the rows are copied.
        const boost::json::array& rows = served.at("results").as_array();
        boost::json::array results;
        for (int i = 0; results.size() < 500; ++i) {
            // Wraps round when the served rows run out: with 200 of them, i = 200 takes row 0
            // again, under the new id 201. The ids therefore stay unique from 1 to 500.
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
        server.stop();
        return boost::json::serialize(page);
    }();
    return bytes;
}

void BM_BareParse(benchmark::State& state)
{
    decode_bench::bareParse(state, page500());
}
BENCHMARK(BM_BareParse);

void BM_DecodeCompanyPage(benchmark::State& state)
{
    const std::string& bytes = page500();
    // Only a view, with no copy; the bytes are static and outlive it.
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    for (auto _ : state) {
        auto page = CompanyResponse::fromBytes(view);
        // Checked in each iteration, so a decoder that fails or drops rows reports an error rather
        // than a fast time.
        if (!page || page->results.size() != 500)
            state.SkipWithError("the page did not decode");
        benchmark::DoNotOptimize(page);
    }
    // Lets the library report bytes per second, comparable between pages of different sizes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeCompanyPage);

void BM_DecodeOverParseRatio(benchmark::State& state)
{
    // The decoder is passed in as a function, so the shared helper can run it against the parse of
    // the same bytes.
    decode_bench::decodeOverParse(
        state, page500(), [](QByteArrayView view) { return CompanyResponse::fromBytes(view); });
}
BENCHMARK(BM_DecodeOverParseRatio);

} // namespace

BENCHMARK_MAIN();
