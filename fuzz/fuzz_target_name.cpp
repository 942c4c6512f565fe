// The target a program runs, compiled into each program with its own
// KESTRUM_FUZZ_TARGET (fuzz_main.cpp is built once for all of them).

#ifndef KESTRUM_FUZZ_TARGET
#error "KESTRUM_FUZZ_TARGET must name a fuzz target"
#endif

extern const char* const kestrumFuzzTargetName;
const char* const kestrumFuzzTargetName = KESTRUM_FUZZ_TARGET;
