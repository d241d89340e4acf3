/*
 * Routes the global log sink into a list that tests can copy, search or clear. One mutex guards
 * the list, so lines may arrive from other threads. The sink captures this harness, so the
 * destructor must remove it before the list goes away.
 */
#include "tests/support/engine_harness.h"

#include "platform/log/Log.h"

namespace enginetest {

EngineHarness::EngineHarness(int width, int height) : backend(width, height) {
    platform::setLogSink([this](std::string_view line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.emplace_back(line);
    });
}

EngineHarness::~EngineHarness() {
    platform::setLogSink({});
}

std::vector<std::string> EngineHarness::logLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool EngineHarness::logged(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& l : lines_) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void EngineHarness::clearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace enginetest
