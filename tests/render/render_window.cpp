/*
 * Opens one window before a suite's tests and deletes it after them, fails each test in SetUp when
 * none was made, and builds the plain rectangular quads the tests draw.
 */
#include "tests/render/render_window.h"

namespace rendertest {

engine::sdl::SdlBackend* WindowTest::window_ = nullptr;

void WindowTest::SetUpTestSuite() {
    engine::sdl::WindowOptions options;
    options.resizable = false;
    options.vsync = false;
    options.audio = false;
    // Ownership passes to the raw static pointer, which TearDownTestSuite deletes; deleting null
    // does nothing.
    window_ = engine::sdl::SdlBackend::create(options).release();
}

void WindowTest::TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
}

void WindowTest::SetUp() {
    if (!window_) GTEST_FAIL() << "no window: neither Xvfb nor the offscreen driver worked";
}

engine::DrawQuad quad(float x, float y, float w, float h, engine::Color color,
                      engine::TextureId tex, const engine::Material* material) {
    engine::DrawQuad q;
    q.texture = tex;
    q.color = color;
    q.material = material;
    q.corners[0] = {x, y, 0, 0};
    q.corners[1] = {x + w, y, 1, 0};
    q.corners[2] = {x + w, y + h, 1, 1};
    q.corners[3] = {x, y + h, 0, 1};
    return q;
}

}  // namespace rendertest
