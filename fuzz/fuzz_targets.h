#pragma once

// The readers of outside input, each as one fuzz target: a function that
// takes any bytes and must neither crash nor trip a sanitizer. The libFuzzer
// programs (fuzz_main.cpp) and the normal test suite (tests/fuzz_cases/,
// which replays every kept input) run the same functions.

#include <QByteArrayView>

#include <vector>

namespace kestrum_fuzz {

struct Target {
    const char* name; // also the folder of its seeds and kept crashes
    void (*run)(QByteArrayView data);
};

const std::vector<Target>& targets();
const Target* target(const char* name);

} // namespace kestrum_fuzz
