// The level scene during play: the engine's time for one headless frame
// (updates, routines, UI layout and the draw lists; no GPU), as a share of a
// 16.7 ms frame at 60 frames a second.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/RunContext.h"
#include "bench/support/LevelStorage.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/render/Texture.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"

namespace {

void BM_LevelPlayFrame(benchmark::State& state) {
    bench::LevelStorage storage(1);
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    platform::MemoryStore store;
    platform::ServiceScope services({.store = &store});
    game::Level_Manager::setIndex(1);
    {
        engine::HeadlessBackend backend;
        {
            engine::Engine engine(backend);
            app::installEngineSystems(engine);
            app::registerScenes(engine);
            app::RunContext run(engine, app::withoutSounds());
            engine.scenes().loadScene("level");
            // Past the title: four items asked for, the countdown running.
            engine.loop().runSeconds(5);
            for (auto _ : state) engine.loop().runFrame();
        }
    }
    // Seconds per frame divided by the 1/60 s of a frame at 60 frames a second.
    state.counters["share_of_frame"] = benchmark::Counter(
        1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
