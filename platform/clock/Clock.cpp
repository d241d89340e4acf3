#include "platform/clock/Clock.h"

#include <chrono>

namespace platform {
namespace {

SystemClock& systemClock() {
    static SystemClock c;
    return c;
}

std::atomic<Clock*> installed{nullptr};

}  // namespace

std::int64_t SystemClock::nowUtcMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Clock& defaultClock() {
    Clock* c = installed.load();
    return c ? *c : systemClock();
}

void setDefaultClock(Clock* clock) {
    installed.store(clock);
}

}  // namespace platform
