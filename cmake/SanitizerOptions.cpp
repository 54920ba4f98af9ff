// The sanitizers' runtime options of every sanitized program, read by the
// sanitizer runtimes at start-up; an ASAN_OPTIONS or UBSAN_OPTIONS in the
// environment still adds to them.
extern "C" {

// Leaks are errors, and any error aborts, so a test or soak run fails on it.
__attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=1";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
