// The level scene during play in a real window on the GL renderer, against
// the fill floor of one full-screen quad on the same window: how many
// screen-fills the scene's frame costs on this machine's GPU (llvmpipe here).
// Runs on SDL's offscreen (EGL) driver unless SDL_VIDEODRIVER names another
// (x11 under Xvfb gives the same renderer).

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "bench/support/Figures.h"
#include "bench/support/LevelStorage.h"
#include "bench/support/Window.h"
#include "engine/backend_sdl/SdlBackend.h"
#include "engine/render/Texture.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"

namespace {

engine::sdl::SdlBackend* window() {
    return bench::benchWindow();
}

void BM_LevelWindowFrame(benchmark::State& state) {
    auto* b = window();
    if (!b) return state.SkipWithError("no window");
    bench::LevelStorage storage(1);
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    platform::MemoryStore store;
    platform::ServiceScope services({.store = &store});
    game::Level_Manager::setIndex(1);
    {
        engine::Engine engine(*b);
        app::installEngineSystems(engine);
        app::registerScenes(engine);
        game::Level_Manager::setEngine(&engine);
        engine.scenes().loadScene("level");
        engine.loop().runFrames(2);
        // The scene asks for 60 frames a second; the benchmark wants no pacing.
        engine.loop().setTargetFrameRate(100000);
        engine.loop().runSeconds(5);  // past the title: four items asked, countdown running
        for (auto _ : state) {
            engine.loop().runFrame();
            b->gl().finish();
        }
        state.counters["draw_calls"] = b->renderer().drawCallsLastFrame();
        game::Level_Manager::setEngine(nullptr);
    }
}
BENCHMARK(BM_LevelWindowFrame)->Unit(benchmark::kMillisecond);

void BM_WindowFillFloor(benchmark::State& state) {
    auto* b = window();
    if (!b) return state.SkipWithError("no window");
    auto& r = b->renderer();
    auto white = engine::Texture::solid({1, 1, 1, 1});
    engine::TextureId tex = white->id(r);
    engine::DrawQuad q;
    q.texture = tex;
    q.corners[0] = {0, 0, 0, 0};
    q.corners[1] = {1280, 0, 1, 0};
    q.corners[2] = {1280, 720, 1, 1};
    q.corners[3] = {0, 720, 0, 1};
    q.color = {0.5f, 0.6f, 0.7f, 0.5f};
    for (auto _ : state) {
        r.beginFrame(1280, 720, {0, 0, 0, 1});
        r.drawQuad(q);
        r.endFrame();
        b->gl().finish();
    }
}
BENCHMARK(BM_WindowFillFloor)->Unit(benchmark::kMillisecond);

HO_BENCH_RATIO("level_window_frame_vs_fill_floor", "BM_LevelWindowFrame", "BM_WindowFillFloor");

}  // namespace
