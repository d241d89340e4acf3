// A headless frame of a busy scene: 1,000 objects (100 groups of a parent and
// nine children), each with a component that moves a little every update,
// and 200 live routines waiting frames or seconds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/Figures.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "platform/log/Log.h"

namespace {

// Builds a tree of moving objects with endless routines on some of them, then times single frames
// of the headless engine loop. The component writes its local position and reads back the world
// position, which for a child also depends on its parent. The routines share one tick counter, and
// the run is rejected if their number has changed by the end.
class Drifter : public engine::Component {
  public:
    float sum = 0;
    void onUpdate() override {
        engine::Vec3 p = transform().localPosition();
        p.x += 0.01f;
        transform().setLocalPosition(p);
        sum += transform().worldPosition().x;
    }
};

// The counter is the caller's and must outlive the routine, which has no exit of its own.
engine::Routine ticker(int* counter) {
    for (;;) {
        co_await engine::nextFrame();
        ++*counter;
    }
}

engine::Routine sleeper(int* counter) {
    for (;;) {
        co_await engine::waitSeconds(0.1);
        ++*counter;
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    platform::setLogToStderr(false);
    engine::HeadlessBackend backend;
    engine::Engine e(backend);
    int ticks = 0;
    std::vector<Drifter*> drifters;
    e.tree().beginBuild();
    for (int g = 0; g < 100; ++g) {
        engine::Object* parent = e.createObject("group" + std::to_string(g));
        drifters.push_back(parent->addComponent<Drifter>());
        for (int c = 0; c < 9; ++c) {
            drifters.push_back(
                parent->addChild("item" + std::to_string(c))->addComponent<Drifter>());
        }
    }
    e.tree().endBuild();
    for (int i = 0; i < 200; ++i) {
        // Each group takes ten slots, parent first. Even i lands on a parent and gets a sleeper;
        // odd i lands on a child and gets a ticker: i = 3 gives slot 15, item4 of group1.
        Drifter* owner = drifters[i * 5];
        owner->routines().start(i % 2 ? ticker(&ticks) : sleeper(&ticks));
    }
    // One untimed frame keeps first-frame work out of the figures.
    e.loop().runFrame();

    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e.loop().runFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(ticks);
    // Fewer live routines would make the frames cheaper and the result misleading.
    if (e.routines().count() != 200) state.SkipWithError("routines ended");
    // Mean seconds per frame over a 16.7 ms frame: 167 µs gives 0.01.
    state.counters["share_of_frame"] = seconds / double(state.iterations()) / 0.0167;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
