// Frames drawn again only where they changed must show exactly the pixels of
// the same frames drawn whole, wherever the last frame is kept (the window's
// own back buffer or the offscreen frame), and a frame that changes nothing
// draws nothing and is not shown again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend_sdl/SdlBackend.h"
#include "engine/render/Material.h"
#include "platform/image/Image.h"
#include "tests/render/render_window.h"

namespace {

using engine::Color;
using engine::DrawQuad;
using engine::Material;
using engine::TextureId;
using Keep = engine::sdl::GlRenderer::Keep;

using rendertest::H;
using rendertest::quad;
using rendertest::W;

// A picture with stripes and, unless opaque, an alpha ramp.
platform::Image picture(int size, int seed, bool opaque) {
    platform::Image img;
    img.width = img.height = size;
    img.rgba.resize(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * size + x) * 4];
            p[0] = std::uint8_t((x * 7 + seed * 40) & 255);
            p[1] = std::uint8_t((y * 5 + seed * 90) & 255);
            p[2] = std::uint8_t(((x / 8 + y / 8) % 2) * 200 + seed);
            p[3] = opaque ? 255 : std::uint8_t(std::min(255, x * 255 / size + 40));
        }
    return img;
}

class PartialRedraw : public rendertest::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        backdrop_ = gl().createTexture(picture(128, 1, true));
        sprite_ = gl().createTexture(picture(64, 2, false));
        changing_ = gl().createTexture(picture(64, 3 + 10, false));
        erase_.setFloat("_CircleFade_Size_1", 0.6f);
        if (detected_ < 0) detected_ = findOutWindow() ? 1 : 0;
        windowKeeps_ = detected_ == 1;
        gl().setWindowKeepsFrame(windowKeeps_);
    }
    // Shows frames of changing colour, drawn whole, until the window has told
    // whether it keeps its frame after a swap (the first test window decides).
    bool findOutWindow() {
        using Probe = engine::sdl::GlRenderer::Probe;
        for (int i = 0; i < 12 && gl().windowProbe() == Probe::Unknown; ++i) {
            gl().beginFrame(W, H, {0.05f * float(i % 8), 0.1f, 0.2f, 1});
            gl().endFrame();
            EXPECT_TRUE(gl().lastFrameDrawnWhole()) << "drawn whole until the window tells";
            present();
        }
        EXPECT_NE(gl().windowProbe(), Probe::Unknown) << "frames of new colours did not tell";
        return gl().windowProbe() == Probe::Keeps;
    }
    void TearDown() override {
        if (!window_) return;
        for (TextureId t : {backdrop_, sprite_, changing_}) gl().destroyTexture(t);
        gl().setPartialRedraw(true);
    }
    engine::sdl::GlRenderer& gl() { return window_->gl(); }

    // Frame k of a little scene: an opaque backdrop, overlapping translucent
    // quads, an erase effect, a clipped quad, a rotated one; each frame
    // changes something small, some change nothing, the last ones a lot.
    void drawFrame(int k) {
        // Pixels of the changing texture differ from frame 7 on.
        const int version = k >= 7 ? 2 : 1;
        if (version != uploaded_) {
            gl().updateTexture(changing_, picture(64, 3 + version * 10, false));
            uploaded_ = version;
        }
        const Color clear = k >= 10 ? Color{0.3f, 0.1f, 0.1f, 1} : Color{0.1f, 0.2f, 0.3f, 1};
        gl().beginFrame(W, H, clear);
        if (k < 11) gl().drawQuad(quad(0, 0, W, H, {1, 1, 1, 1}, backdrop_));
        const float ax = k >= 1 ? 200.4f : 200.0f;  // a sub-pixel step
        DrawQuad a = quad(ax, 150, 240, 96, {1, 1, 1, 0.28f}, sprite_);
        DrawQuad b = quad(350, 180, 200, 160, {k >= 3 ? 0.2f : 0.9f, 0.5f, 0.2f, 0.6f});
        DrawQuad c = quad(420, 220, 180, 140, {1, 1, 1, 1}, sprite_);
        if (k >= 4 && k < 9) std::swap(b, c);  // the order of two overlapping quads
        gl().drawQuad(a);
        gl().drawQuad(b);
        gl().drawQuad(c);
        if (k < 5) gl().drawQuad(quad(800, 400, 200, 200, {1, 1, 1, 1}, sprite_, &erase_));
        DrawQuad clipped = quad(900, 50, 300, 200, {0.3f, 0.9f, 0.9f, 0.8f}, changing_);
        clipped.clipped = true;
        clipped.clip = k >= 8 ? engine::RectI{950, 60, 120, 150} : engine::RectI{950, 60, 200, 150};
        gl().drawQuad(clipped);
        if (k >= 6) {
            DrawQuad turned;
            turned.texture = sprite_;
            turned.color = {1, 0.8f, 0.8f, 0.9f};
            const float cx = 640, cy = 560;
            const float pts[4][2] = {{0, -70}, {70, 0}, {0, 70}, {-70, 0}};
            for (int i = 0; i < 4; ++i)
                turned.corners[i] = {cx + pts[i][0], cy + pts[i][1], float(i == 1 || i == 2),
                                     float(i >= 2)};
            gl().drawQuad(turned);
        }
        gl().drawQuad(quad(20, 650, 30, 30, {1, 1, 0, 1}));  // always the same
        gl().endFrame();
    }
    // Shows the frame as the window does at the end of every frame; true when
    // it was swapped.
    bool present() {
        const bool swaps = gl().swapPending();
        window_->present(0);
        return swaps;
    }

    static int detected_;  // whether the window keeps its frame: -1 not yet known
    bool windowKeeps_ = false;
    TextureId backdrop_ = 0, sprite_ = 0, changing_ = 0;
    int uploaded_ = 1;
    Material erase_{"erase", engine::Effect::CircleErase, {"_CircleFade_Size_1"}};
};

int PartialRedraw::detected_ = -1;

constexpr int kFrames = 12;
// Frame 2 changes nothing against frame 1.
bool unchanged(int k) {
    return k == 2;
}

bool sameColours(const platform::Image& a, const platform::Image& b, std::string& where) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        where = "sizes differ";
        return false;
    }
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (std::memcmp(&a.rgba[i], &b.rgba[i], 3) != 0) {
            const std::size_t px = i / 4;
            where = "first difference at " + std::to_string(px % std::size_t(a.width)) + "," +
                    std::to_string(px / std::size_t(a.width)) + ": " + std::to_string(a.rgba[i]) +
                    " " + std::to_string(a.rgba[i + 1]) + " " + std::to_string(a.rgba[i + 2]) +
                    " against " + std::to_string(b.rgba[i]) + " " + std::to_string(b.rgba[i + 1]) +
                    " " + std::to_string(b.rgba[i + 2]);
            return false;
        }
    return true;
}

TEST_F(PartialRedraw, ChangedRectanglesGiveThePixelsOfWholeFrames) {
    std::vector<Keep> keeps = {Keep::Offscreen};
    if (windowKeeps_) keeps.insert(keeps.begin(), Keep::Window);
    for (Keep keep : keeps) {
        const char* name = keep == Keep::Window ? "in the window" : "in the offscreen frame";
        // The reference: every frame drawn whole where frames are kept
        // (choosing the place again forgets the last frame).
        std::vector<platform::Image> whole;
        for (int k = 0; k < kFrames; ++k) {
            gl().setWindowKeepsFrame(keep == Keep::Window);
            drawFrame(k);
            ASSERT_TRUE(gl().lastFrameDrawnWhole()) << name;
            whole.push_back(gl().readPixels());
            present();
        }
        gl().setWindowKeepsFrame(keep == Keep::Window);
        int partial = 0;
        for (int k = 0; k < kFrames; ++k) {
            drawFrame(k);
            EXPECT_EQ(gl().keep(), keep) << name;
            if (k > 0 && !unchanged(k) && !gl().lastFrameDrawnWhole()) ++partial;
            EXPECT_EQ(gl().lastDamage().empty(), unchanged(k)) << name << ", frame " << k;
            std::string where;
            EXPECT_TRUE(sameColours(gl().readPixels(), whole[size_t(k)], where))
                << name << ", frame " << k << ": " << where;
            present();
        }
        // Most frames change a little and must have been drawn in part.
        EXPECT_GE(partial, 7) << name;
    }
}

// In the window that keeps its frame, the frames are those drawn whole the
// way every frame was drawn before frames were kept.
TEST_F(PartialRedraw, InTheWindowTheFramesAreThoseOfWholeDrawing) {
    if (!windowKeeps_) GTEST_SKIP() << "this window does not keep its frame";
    gl().setPartialRedraw(false);
    std::vector<platform::Image> whole;
    for (int k = 0; k < kFrames; ++k) {
        drawFrame(k);
        whole.push_back(gl().readPixels());
        present();
    }
    gl().setPartialRedraw(true);
    for (int k = 0; k < kFrames; ++k) {
        drawFrame(k);
        std::string where;
        EXPECT_TRUE(sameColours(gl().readPixels(), whole[size_t(k)], where))
            << "frame " << k << ": " << where;
        present();
    }
}

TEST_F(PartialRedraw, AFrameThatChangesNothingDrawsNothingAndIsNotShown) {
    drawFrame(0);
    EXPECT_TRUE(gl().lastFrameDrawnWhole());
    EXPECT_TRUE(present());
    drawFrame(1);
    EXPECT_FALSE(gl().lastFrameDrawnWhole());
    EXPECT_TRUE(present());

    drawFrame(2);
    EXPECT_TRUE(gl().lastDamage().empty());
    EXPECT_EQ(gl().drawCallsLastFrame(), 0);
    EXPECT_FALSE(present()) << "nothing to swap";
    // The picture can still be read, for screenshots.
    const platform::Image shown = gl().readPixels();
    EXPECT_EQ(shown.width, W);
    std::string where;
    EXPECT_TRUE(sameColours(shown, gl().redrawWhole(), where)) << where;

    // The window lost its picture (uncovered, restored): shown again, not redrawn.
    gl().invalidateWindow();
    drawFrame(2);
    EXPECT_TRUE(gl().lastDamage().empty());
    EXPECT_TRUE(present());
}

// A draw of one colour over the whole screen (the opening black fade) is
// drawn as a clear: no shader runs, and the pixels are the shader's.
TEST_F(PartialRedraw, ACoveringDrawOfOneColourIsAClearOfThatColour) {
    platform::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {10, 200, 30, 255};
    const TextureId dot = gl().createTexture(pixel);
    struct Case {
        const char* name;
        TextureId texture;
        Color color;
        int drawCalls;  // 0: cleared
        std::uint8_t rgb[3];
    } cases[] = {
        {"plain colour", 0, {1, 0, 1, 1}, 0, {255, 0, 255}},
        {"one-pixel texture", dot, {1, 1, 1, 1}, 0, {10, 200, 30}},
        {"one-pixel texture, tinted", dot, {0, 1, 1, 1}, 0, {0, 200, 30}},
        // 200 x 128 / 255 is the shader's rounding to make: drawn, not cleared.
        {"one-pixel texture, half green", dot, {1, 0.5f, 1, 1}, 1, {10, 100, 30}},
    };
    gl().setPartialRedraw(false);  // every frame whole
    for (const Case& c : cases) {
        gl().beginFrame(W, H, {0.1f, 0.2f, 0.3f, 1});
        gl().drawQuad(quad(0, 0, W, H, {1, 1, 1, 1}, backdrop_));
        gl().drawQuad(quad(0, 0, W, H, c.color, c.texture));
        gl().endFrame();
        EXPECT_EQ(gl().drawCallsLastFrame(), c.drawCalls) << c.name;
        const platform::Image shown = gl().readPixels();
        ASSERT_EQ(shown.width, W) << c.name;
        const std::uint8_t* p = &shown.rgba[(std::size_t(H / 2) * W + W / 3) * 4];
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.rgb[k], c.drawCalls ? 1 : 0) << c.name;
        present();
    }
    gl().destroyTexture(dot);
}

// The window still paces a frame it does not swap: game time keeps its 60
// frames a second when nothing moves. (A lower bound: sleeping never ends
// early, however busy the machine.)
TEST_F(PartialRedraw, UnshownFramesStillWaitForTheirTurn) {
    drawFrame(2);
    window_->present(60);
    const auto start = std::chrono::steady_clock::now();
    double reported = 0;
    for (int i = 0; i < 6; ++i) {
        drawFrame(2);
        reported += window_->present(60);
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, 5.0 / 60);
    EXPECT_GE(reported, 5.0 / 60);
}

}  // namespace
