#pragma once
// Runs one step of game code so that an exception in it is logged and goes no
// further: one broken component never stops the frame.
#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace engine::detail {

// Always inlined: it wraps every component's step in the frame's passes, where
// a call per component shows in the frame time.
template <class F>
[[gnu::always_inline]] inline void guarded(const char* step, const std::string& who, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform::log(std::string("ERROR: ") + e.what() + " in " + step + " of \"" + who + "\"");
    } catch (...) {
        platform::log(std::string("ERROR: unknown exception in ") + step + " of \"" + who + "\"");
    }
}

// Game-clock comparisons allow for the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace engine::detail
