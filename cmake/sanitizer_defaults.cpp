// Linked into every executable of a sanitizer build (the game, tests, tools):
// the sanitizers' defaults, so a binary behaves the same however it is run.
// The environment variables (ASAN_OPTIONS and friends) still win.

extern "C" {

// Read by AddressSanitizer at start-up (the ASAN_OPTIONS variable still wins).
const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Leaks inside system libraries that the game cannot free: driver and font
// caches held until exit.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libGLX_mesa\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libEGL_mesa\n"
           "leak:libSDL2\n";
}
}
