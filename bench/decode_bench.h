#pragma once

// The two loops every page-decode benchmark shares: Boost.JSON's bare parse
// of the page's bytes (the reference), and the decode timed beside that parse
// in one loop, reported as the decode's cost over the parse's.

#include <QByteArrayView>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <chrono>
#include <string>

namespace decode_bench {

inline void bareParse(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

template <typename Decode> void decodeOverParse(benchmark::State& state, const std::string& bytes, Decode decode)
{
    using Clock = std::chrono::steady_clock;
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    Clock::duration parsing {}, decoding {};
    const auto parse = [&] {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(boost::json::parse(bytes));
        parsing += Clock::now() - t0;
    };
    const auto read = [&] {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(decode(view));
        decoding += Clock::now() - t0;
    };
    // Each goes first every other time: the allocator tidies what one freed
    // inside the other's first allocations, and neither is to pay for that
    // each time.
    bool parseFirst = true;
    for (auto _ : state) {
        if (parseFirst) {
            parse();
            read();
        } else {
            read();
            parse();
        }
        parseFirst = !parseFirst;
    }
    const double p = std::chrono::duration<double, std::micro>(parsing).count();
    const double d = std::chrono::duration<double, std::micro>(decoding).count();
    state.counters["parse_us"] = benchmark::Counter(p, benchmark::Counter::kAvgIterations);
    state.counters["decode_us"] = benchmark::Counter(d, benchmark::Counter::kAvgIterations);
    state.counters["decode_over_parse"] = p > 0 ? d / p : 0;
}

} // namespace decode_bench
