// Every test of this executable runs with a private X server and the silent
// audio driver.
#include <cstdlib>

#include "tests/support/render_Xvfb.h"

namespace {

::testing::Environment* const xvfb = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return ::testing::AddGlobalTestEnvironment(new testsupport::XvfbEnvironment);
}();

}  // namespace
