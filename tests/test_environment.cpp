// Linked into every test executable: where the build put things, so that a
// test binary behaves the same under ctest, under a debugger or run by hand.
#include <cstdlib>

namespace {

// Resources beside the game binary, the binary itself, the source tree.
const bool environmentSet = [] {
    setenv("HO_RESOURCES", HO_TEST_RESOURCES_DIR, 0);
    setenv("HO_BINARY_DIR", HO_TEST_BINARY_DIR, 0);
    setenv("HO_SOURCE_DIR", HO_TEST_SOURCE_DIR, 0);
    return true;
}();

}  // namespace
