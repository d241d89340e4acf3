#pragma once
// The window the GL renderer tests draw in: one 1280 x 720 window per test
// suite (no vsync, no audio, not resizable), on the private X server of this
// executable or SDL's offscreen driver; a test fails at once when neither
// gave a window. Also the quad most tests draw.
#include <gtest/gtest.h>

#include "engine/backend_sdl/SdlBackend.h"
#include "engine/render/Material.h"

namespace rendertest {

constexpr int W = 1280, H = 720;

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Fails the test when there is no window; a fixture that extends it
    // returns when HasFatalFailure() says so.
    void SetUp() override;

    static engine::sdl::SdlBackend* window_;
};

// A quad from (x, y) (top left, in pixels) of w x h, with the texture's
// top-left corner at its top left.
engine::DrawQuad quad(float x, float y, float w, float h, engine::Color color,
                      engine::TextureId tex = 0, const engine::Material* material = nullptr);

}  // namespace rendertest
