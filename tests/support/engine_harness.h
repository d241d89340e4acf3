#pragma once
// An engine on the headless backend, for tests: frames take a fixed 1/60 s,
// input is injected through `backend`, and log lines are captured.
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace enginetest {

class EngineHarness {
  public:
    explicit EngineHarness(int width = 1280, int height = 720);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Log lines written since the harness was made (or since clearLog).
    std::vector<std::string> logLines() const;
    bool logged(const std::string& fragment) const;
    void clearLog();

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace enginetest
