/*
 * Reads the system's real-time clock in whole milliseconds, dropping any finer fraction.
 */
#include "platform/clock/Clock.h"

#include <chrono>

namespace platform {
namespace {}  // namespace

std::int64_t SystemClock::nowUtcMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
