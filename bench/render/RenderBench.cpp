// Frame cost of the GL renderer: 500 batched sprites against the floor of one
// full-screen quad. Runs on SDL's offscreen (EGL) driver, so it needs no X
// server; set SDL_VIDEODRIVER to measure another.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "bench/support/Figures.h"
#include "bench/support/Window.h"
#include "engine/backend_sdl/SdlBackend.h"

namespace {

engine::sdl::SdlBackend* backend() {
    return bench::benchWindow();
}

// The texture is made once, on the renderer of the first call; later calls return the same id
// whatever r they pass. Callers must therefore share one renderer, as they do through backend().
engine::TextureId spriteTexture(engine::RenderBackend& r) {
    static engine::TextureId id = [&] {
        platform::Image img;
        img.width = 128;
        img.height = 108;
        img.rgba.resize(128 * 108 * 4);
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
            // i is a byte offset, four per pixel, and the cast wraps at 256: pixel 10 has i = 40,
            // so red is 280 - 256 = 24 and green is 120.
            img.rgba[i] = std::uint8_t(i * 7);
            img.rgba[i + 1] = std::uint8_t(i * 3);
            img.rgba[i + 2] = 200;
            // i / 4 is the pixel and % 128 its column, so columns 0 to 7 of each row are clear.
            // Pixel 130 is column 2 of the second row, hence transparent.
            img.rgba[i + 3] = (i / 4) % 128 < 8 ? 0 : 255;  // transparent stripes: real blending
        }
        return r.createTexture(img);
    }();
    return id;
}

engine::DrawQuad quad(float x, float y, float w, float h, engine::TextureId tex) {
    engine::DrawQuad q;
    q.texture = tex;
    q.corners[0] = {x, y, 0, 0};
    q.corners[1] = {x + w, y, 1, 0};
    q.corners[2] = {x + w, y + h, 1, 1};
    q.corners[3] = {x, y + h, 0, 1};
    return q;
}

void BM_Sprites500(benchmark::State& state) {
    auto* b = backend();
    if (!b) return state.SkipWithError("no window");
    auto& r = b->renderer();
    engine::TextureId tex = spriteTexture(r);
    std::mt19937 rng(7);
    // The ranges end one sprite short of the frame, at 1152 and 612, so each sprite lies wholly
    // inside it and none of its area is clipped away.
    std::uniform_real_distribution<float> xs(0, 1280 - 128), ys(0, 720 - 108);
    std::vector<engine::DrawQuad> quads;
    for (int i = 0; i < 500; ++i) quads.push_back(quad(xs(rng), ys(rng), 128, 108, tex));
    for (auto _ : state) {
        r.beginFrame(1280, 720, {0, 0, 0, 1});
        for (const auto& q : quads) r.drawQuad(q);
        r.endFrame();
        // Waits until the GL work is done; otherwise the time would cover little more than handing
        // over the commands.
        b->gl().finish();
    }
    state.counters["draw_calls"] = r.drawCallsLastFrame();
}
BENCHMARK(BM_Sprites500)->Unit(benchmark::kMillisecond);

// Uses the sprites' own texture, stretched, so both sides of the ratio blend. The 500 sprites
// cover 500 * 128 * 108 = 6,912,000 pixels, or 7.5 times the 921,600 of this quad.
void BM_FullScreenQuad(benchmark::State& state) {
    auto* b = backend();
    if (!b) return state.SkipWithError("no window");
    auto& r = b->renderer();
    engine::TextureId tex = spriteTexture(r);
    for (auto _ : state) {
        r.beginFrame(1280, 720, {0, 0, 0, 1});
        r.drawQuad(quad(0, 0, 1280, 720, tex));
        r.endFrame();
        b->gl().finish();
    }
}
BENCHMARK(BM_FullScreenQuad)->Unit(benchmark::kMillisecond);

// The level picture: one opaque full-screen texture, drawn without blending.
void BM_OpaqueBackground(benchmark::State& state) {
    auto* b = backend();
    if (!b) return state.SkipWithError("no window");
    auto& r = b->renderer();
    static engine::TextureId tex = [&] {
        platform::Image img;
        img.width = 1280;
        img.height = 720;
        // Sets all four channels to 255, alpha included, which makes the picture opaque white.
        img.rgba.assign(std::size_t(1280) * 720 * 4, 255);
        return r.createTexture(img);
    }();
    for (auto _ : state) {
        r.beginFrame(1280, 720, {0, 0, 0, 1});
        r.drawQuad(quad(0, 0, 1280, 720, tex));
        r.endFrame();
        b->gl().finish();
    }
}
BENCHMARK(BM_OpaqueBackground)->Unit(benchmark::kMillisecond);

HO_BENCH_RATIO("sprites500_vs_fill_floor", "BM_Sprites500", "BM_FullScreenQuad");

}  // namespace
