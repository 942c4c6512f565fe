// Decoding a 500-lead page from its bytes into LeadsModel, against a bare
// Boost.JSON parse of the same bytes. The page is the stand-in's own first
// 500 rows, with their business blocks, partners and associations.

#include "models/lead/lead_model.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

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
    const std::string& bytes = leadPage500();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_BareParseLeads);

void BM_DecodeLeadPage(benchmark::State& state)
{
    const std::string& bytes = leadPage500();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    for (auto _ : state) {
        auto page = LeadsModel::fromBytes(view);
        if (!page || page->results.size() != 500)
            state.SkipWithError("the page did not decode");
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeLeadPage);

// Both in one loop, reported as the decode's cost over the parse's.
void BM_LeadDecodeOverParseRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& bytes = leadPage500();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    Clock::duration parse {}, decode {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(boost::json::parse(bytes));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(LeadsModel::fromBytes(view));
        const auto t2 = Clock::now();
        parse += t1 - t0;
        decode += t2 - t1;
    }
    const double p = std::chrono::duration<double, std::micro>(parse).count();
    const double d = std::chrono::duration<double, std::micro>(decode).count();
    state.counters["parse_us"] = benchmark::Counter(p, benchmark::Counter::kAvgIterations);
    state.counters["decode_us"] = benchmark::Counter(d, benchmark::Counter::kAvgIterations);
    state.counters["decode_over_parse"] = p > 0 ? d / p : 0;
}
BENCHMARK(BM_LeadDecodeOverParseRatio);

} // namespace

BENCHMARK_MAIN();
