// Draw batches of the screens built from the UI kit, on the headless backend,
// which counts them as the GL renderer batches them (a run of quads on one
// texture and material is one draw call): the start menu of a new player (its
// settings open), the same with the consent dialog over it, and a level
// paused under its dialog. Counters: draw_calls of a frame, and the textures
// alive then (every picture in use is one texture, however often shown).
#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "bench/support/LevelStorage.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "game/ads/consent/ConsentDialog.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"

namespace {

struct Screen {
    Screen() {
        app::installEngineSystems(engine);
        app::registerScenes(engine);
        game::Level_Manager::setEngine(&engine);
    }
    ~Screen() { game::Level_Manager::setEngine(nullptr); }
    void open(const std::string& scene, double seconds) {
        engine.scenes().loadScene(scene);
        engine.loop().runFrame();
        engine.loop().runSeconds(seconds);
    }
    void measure(benchmark::State& state) {
        for (auto _ : state) engine.loop().runFrame();
        state.counters["draw_calls"] = backend.renderer().drawCallsLastFrame();
        state.counters["textures"] = backend.headlessRenderer().textureCount();
    }
    platform::MemoryStore store;
    platform::ServiceScope services{{.store = &store}};
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

void BM_StartMenuBatches(benchmark::State& state) {
    bench::LevelStorage storage(1);
    Screen s;
    s.open("start_menu", 3);
    s.measure(state);
}
BENCHMARK(BM_StartMenuBatches)->Iterations(10);

void BM_ConsentDialogBatches(benchmark::State& state) {
    bench::LevelStorage storage(1);
    Screen s;
    s.open("start_menu", 3);
    consent::Dialog()
        .addToggleSection("personalised", "Ads Personalization", "Adverts chosen for you.", true)
        .setPrivacyPolicyLinks({"https://example.org/privacy"})
        .show(s.engine);
    s.engine.loop().runSeconds(1);
    s.measure(state);
}
BENCHMARK(BM_ConsentDialogBatches)->Iterations(10);

void BM_LevelPauseBatches(benchmark::State& state) {
    bench::LevelStorage storage(1);
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    Screen s;
    game::Level_Manager::setIndex(1);
    s.open("level", 5);
    auto* level = s.engine.findByType<game::Level>();
    if (!level) return state.SkipWithError("no level scene");
    level->buttonPause();
    s.engine.loop().runSeconds(1);
    s.measure(state);
}
BENCHMARK(BM_LevelPauseBatches)->Iterations(10);

}  // namespace
