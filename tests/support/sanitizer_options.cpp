// Defaults for the sanitized test build, so a test run by hand behaves as under
// scripts/test: the first report stops the program with a failure. Qt and its
// plug-ins keep process-wide caches until exit, which LeakSanitizer would
// report as leaks of ours, so leak checking is off. The environment's
// ASAN_OPTIONS and UBSAN_OPTIONS still take precedence. Qt WebEngine, built
// without the sanitizer, frees objects of its own with a mismatched sized
// delete whenever a web view that loaded a page goes (or the engine shuts
// down at exit), so that one check is off: a web view test could not run
// otherwise.

extern "C" {
const char* __asan_default_options()
{
    return "halt_on_error=1:abort_on_error=1:detect_leaks=0:new_delete_type_mismatch=0";
}
const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
}
