// Linked into every test executable: where the build put things, and the
// sanitizers' defaults, so that a test binary behaves the same under ctest,
// under a debugger or run by hand.
#include <cstdlib>

extern "C" {

// Read by AddressSanitizer at start-up (the ASAN_OPTIONS variable still wins).
const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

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

namespace {

// Resources beside the game binary, the binary itself, the source tree.
const bool environmentSet = [] {
    setenv("HO_RESOURCES", HO_TEST_RESOURCES_DIR, 0);
    setenv("HO_BINARY_DIR", HO_TEST_BINARY_DIR, 0);
    setenv("HO_SOURCE_DIR", HO_TEST_SOURCE_DIR, 0);
    return true;
}();

}  // namespace
