// One libFuzzer program per target; KESTRUM_FUZZ_TARGET names it.

#include "fuzz_targets.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef KESTRUM_FUZZ_TARGET
#error "KESTRUM_FUZZ_TARGET must name a fuzz target"
#endif

namespace {
const kestrum_fuzz::Target* fuzzTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The HTML view is a widget; the rest needs no more than the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    fuzzTarget = kestrum_fuzz::target(KESTRUM_FUZZ_TARGET);
    if (!fuzzTarget) {
        std::fprintf(stderr, "no fuzz target %s\n", KESTRUM_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzTarget->run(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
