// The one libFuzzer program: every target is in it, and it runs the one it
// was called by. Each target's program is a link to it named
// <target>_fuzz (see CMakeLists.txt).

#include "fuzz_targets.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
const kestrum_fuzz::Target* fuzzTarget = nullptr;

// "…/bin/html_view_fuzz" → "html_view".
std::string targetNameOf(std::string_view program)
{
    if (const auto slash = program.find_last_of('/'); slash != std::string_view::npos)
        program.remove_prefix(slash + 1);
    constexpr std::string_view suffix = "_fuzz";
    if (program.size() > suffix.size() && program.ends_with(suffix))
        program.remove_suffix(suffix.size());
    return std::string(program);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string name = targetNameOf(*argc > 0 && (*argv)[0] ? (*argv)[0] : "");
    fuzzTarget = kestrum_fuzz::target(name.c_str());
    if (!fuzzTarget) {
        std::fprintf(
            stderr, "no fuzz target \"%s\": run the program through a link named <target>_fuzz\n", name.c_str());
        std::abort();
    }
    // The HTML view is a widget; the rest needs no more than the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzTarget->run(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
