// The onboarding chat's stream reader: a 2 MB server-sent-events body read
// in 1-byte and 4 KB pieces, against a plain split of the same bytes into
// lines (the floor: no decoding, no JSON).

#include "utils/sse_reader.h"

#include <benchmark/benchmark.h>

namespace {

// Built once on the first call and returned by reference, so both benchmarks read identical bytes
// and building them stays outside the timed loops.
const QByteArray& twoMegabyteStream()
{
    static const QByteArray body = [] {
        QByteArray out;
        int i = 0;
        while (out.size() < 2 * 1024 * 1024) {
            out += ": keep-alive\n";
            // The three escaped bytes are one UTF-8 dash. With 1-byte pieces it reaches the reader
            // over three separate feeds.
            out += "data: {\"type\":\"text_delta\",\"delta\":\"Boutique hotel groups refurbish often \xE2\x80\x94 part "
                + QByteArray::number(i++) + ". \"}\n\n";
        }
        out += "data: {\"type\":\"done\"}\n";
        return out;
    }();
    return body;
}

void readInPieces(benchmark::State& state)
{
    const QByteArray& body = twoMegabyteStream();
    const qsizetype piece = state.range(0);
    for (auto _ : state) {
        // A new reader for each pass, so nothing left from one body reaches the next.
        sse::Reader reader;
        QList<sse::Event> events;
        // The last piece is cut to what remains, because sliced() must not run past the end.
        for (qsizetype at = 0; at < body.size(); at += piece)
            reader.feed(QByteArrayView(body).sliced(at, std::min(piece, body.size() - at)), events);
        reader.finish(events);
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

void plainSplit(benchmark::State& state)
{
    const QByteArray& body = twoMegabyteStream();
    for (auto _ : state) {
        qsizetype lines = 0;
        const QByteArrayView all(body);
        for (qsizetype at = 0; at < all.size();) {
            qsizetype end = all.indexOf('\n', at);
            // Without a final newline the rest counts as one line, and stepping past it ends the
            // loop.
            if (end < 0)
                end = all.size();
            // Comment and blank lines are scanned but not counted.
            lines += all.sliced(at, end - at).startsWith("data: ") ? 1 : 0;
            at = end + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

} // namespace

BENCHMARK(readInPieces)->Arg(1)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(plainSplit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
