#pragma once
// UTC wall clock. Game code asks the process-wide clock; tests install a fake one.
#include <atomic>
#include <cstdint>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual std::int64_t nowUtcMs() const = 0;
    // Seconds since the epoch, with the milliseconds as fraction.
    double nowUtcSeconds() const { return static_cast<double>(nowUtcMs()) / 1000.0; }
};

// The system's real-time clock.
class SystemClock final : public Clock {
  public:
    std::int64_t nowUtcMs() const override;
};

// A clock that only moves when told to; starts at the given time.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(std::int64_t startMs = 0) : ms_(startMs) {}
    std::int64_t nowUtcMs() const override { return ms_.load(); }
    void setMs(std::int64_t ms) { ms_.store(ms); }
    void advanceMs(std::int64_t deltaMs) { ms_.fetch_add(deltaMs); }

  private:
    std::atomic<std::int64_t> ms_;
};

// The clock of the innermost ServiceScope (platform/services/Services.h); the
// system clock outside them.
Clock& defaultClock();

}  // namespace platform
