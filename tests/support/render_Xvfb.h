#pragma once
// A private X server for tests that open windows. Each test process starts
// its own (ctest runs several at once), on a display number the server picks.
#include <gtest/gtest.h>
#include <sys/types.h>

namespace testsupport {

class XvfbEnvironment : public ::testing::Environment {
  public:
    // Starts Xvfb and points DISPLAY and SDL_VIDEODRIVER at it. Without Xvfb the
    // tests fall back to SDL's offscreen (EGL) driver.
    void SetUp() override;
    void TearDown() override;

  private:
    pid_t pid_ = -1;
};

}  // namespace testsupport
