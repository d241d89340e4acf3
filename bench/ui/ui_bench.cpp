// The level list's busiest screen: a scroll view over 120 cells (picture,
// two texts, three stars, a lock and a button each) on a 1280x720 headless
// screen. Measures a frame with the UI laid out and drawn, and one tap routed
// through the whole list.
#include <benchmark/benchmark.h>

#include "bench/support/Figures.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScrollView.h"
#include "platform/log/Log.h"

namespace {

using namespace engine;

// Creates a child object and returns it so that callers can chain addComponent. Anchors keep their
// defaults here; callers that need others set them afterwards.
Object* element(Engine& e, Object* parent, const char* name, Vec2 pos, Vec2 size) {
    Object* o = e.createObject(name, parent);
    o->transform().rect().sizeDelta = size;
    o->transform().rect().anchoredPosition = pos;
    return o;
}

// A complete list on its own engine, built anew by each benchmark. The backend is declared before
// the engine because the engine is constructed from it and must be destroyed first.
struct ListScene {
    HeadlessBackend backend{1280, 720};
    Engine engine{backend};
    int clicks = 0;

    ListScene() {
        platform::setLogToStderr(false);
        installRenderSystems(engine);
        installUi(engine);
        Object* canvas = engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<CanvasScaler>()->referenceResolution = {1280, 720};
        Object* view = element(engine, canvas, "scroll_view", {0, 0}, {900, 700});
        view->addComponent<Image>();
        auto* scroll = view->addComponent<ScrollView>();
        // One 170-unit row for each of the 120 cells makes the content 20400 high.
        Object* content = element(engine, view, "content", {0, 0}, {0, 120 * 170});
        RectTransform& cr = content->transform().rect();
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        cr.pivot = {0.5f, 1};
        scroll->content = content;
        scroll->horizontal = false;
        for (int i = 0; i < 120; ++i) {
            // Rows are placed downwards from the content's top edge: cell 0 at -85, cell 1 at
            // -255, cell 119 at -20315. A cell is 160 high in a 170 row, which leaves a gap of 10.
            Object* cell = element(engine, content, "cell", {0, -170.0f * i - 85}, {860, 160});
            cell->transform().rect().anchorMin = cell->transform().rect().anchorMax = {0.5f, 1};
            cell->addComponent<Image>();
            // The callback keeps this pointer, so the scene must stay where it was constructed;
            // both benchmarks hold it as a local.
            cell->addComponent<Button>()->onClick.add([this] { ++clicks; });
            element(engine, cell, "preview", {-330, 0}, {180, 140})->addComponent<Image>();
            auto* name = element(engine, cell, "name", {40, 30}, {500, 50})->addComponent<Text>();
            name->setText(std::to_string(i + 1) + ". LEVEL NAME");
            auto* time = element(engine, cell, "time", {40, -30}, {200, 40})->addComponent<Text>();
            time->setText("--:--");
            for (int s = 0; s < 3; ++s) {
                // Stars sit at x 250, 290 and 330; at 36 wide they leave gaps of 4.
                element(engine, cell, "star", {250.0f + 40 * s, 0}, {36, 36})
                    ->addComponent<Image>()
                    ->raycastTarget = false;
            }
            element(engine, cell, "lock", {0, 0}, {860, 160})->addComponent<Image>()->color.a =
                0.3f;
        }
        // These frames run before the timed loop starts, so first-frame work is not counted in the
        // figures.
        engine.loop().runFrames(2);
    }
};

// One iteration is one whole engine frame. The quad count is read after the loop and describes the
// last frame only, not a sum over iterations.
void BM_ListFrame(benchmark::State& state) {
    ListScene scene;
    for (auto _ : state) scene.engine.loop().runFrame();
    state.counters["quads"] = scene.backend.headlessRenderer().quadsLastFrame();
}
BENCHMARK(BM_ListFrame)->Unit(benchmark::kMicrosecond);

// Times only the lookup of the object under a fixed screen point; no press or release is queued.
// DoNotOptimize keeps the compiler from dropping the unused result.
void BM_ListTap(benchmark::State& state) {
    ListScene scene;
    auto* events = EventSystem::of(scene.engine);
    for (auto _ : state) benchmark::DoNotOptimize(events->objectAt({640, 300}));
}
BENCHMARK(BM_ListTap)->Unit(benchmark::kMicrosecond);

}  // namespace
