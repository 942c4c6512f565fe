// Decoding a 500-lead page from its bytes into LeadsModel, against a bare
// Boost.JSON parse of the same bytes. The page is the stand-in's own first
// 500 rows, with their business blocks, partners and associations.

#include "decode_bench.h"
#include "models/lead/lead_model.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// The first call starts a server inside this process, fetches the page over HTTP with a bearer
// token and keeps the body in a static. Every case takes its bytes from here before its loop
// starts, so neither the server nor the request is timed. The cases then measure the parse alone,
// the decode alone, and the two taking turns in one loop for their ratio.
const std::string& leadPage500()
{
    static const std::string bytes = [] {
        devserver::DevServer server;
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const std::string token = server.issueAccessToken(1, 600);
        auto r = client.Get("/records/?page=1&page_size=500&ordering=-createdAt&all=false",
            httplib::Headers { { "Authorization", "Bearer " + token } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the lead page");
        server.stop();
        return r->body;
    }();
    return bytes;
}

void BM_BareParseLeads(benchmark::State& state)
{
    decode_bench::bareParse(state, leadPage500());
}
BENCHMARK(BM_BareParseLeads);

void BM_DecodeLeadPage(benchmark::State& state)
{
    const std::string& bytes = leadPage500();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    for (auto _ : state) {
        auto page = LeadsModel::fromBytes(view);
        // An empty result is tested first, so results is read only from a decoded page. Any count
        // but 500 marks the run as failed, as its time would be for a different amount of work.
        if (!page || page->results.size() != 500)
            state.SkipWithError("the page did not decode");
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeLeadPage);

void BM_LeadDecodeOverParseRatio(benchmark::State& state)
{
    decode_bench::decodeOverParse(
        state, leadPage500(), [](QByteArrayView view) { return LeadsModel::fromBytes(view); });
}
BENCHMARK(BM_LeadDecodeOverParseRatio);

} // namespace

BENCHMARK_MAIN();
