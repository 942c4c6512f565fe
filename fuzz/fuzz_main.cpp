// One libFuzzer program per target, each linking this main once built: the
// target's name comes from the program's own small source
// (KESTRUM_FUZZ_TARGET, see CMakeLists.txt).

#include "fuzz_targets.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern const char* const kestrumFuzzTargetName;

namespace {
const kestrum_fuzz::Target* fuzzTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The HTML view is a widget; the rest needs no more than the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    fuzzTarget = kestrum_fuzz::target(kestrumFuzzTargetName);
    if (!fuzzTarget) {
        std::fprintf(stderr, "no fuzz target %s\n", kestrumFuzzTargetName);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzTarget->run(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
