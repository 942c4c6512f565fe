// Defaults for the sanitized test build, so a test run by hand behaves as under
// scripts/test: the first report stops the program with a failure. Qt and its
// plug-ins keep process-wide caches until exit, which LeakSanitizer would
// report as leaks of ours, so leak checking is off. The environment's
// ASAN_OPTIONS and UBSAN_OPTIONS still take precedence.

extern "C" {
const char* __asan_default_options()
{
    return "halt_on_error=1:abort_on_error=1:detect_leaks=0";
}
const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
}
