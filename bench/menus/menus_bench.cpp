// The menus' costs against floors measured in the same run:
//   - one level selection cell (archive read, preview decode, name, time,
//     stars, lock) against the raw decode of that level's preview picture;
//   - a selection frame while the list scrolls (engine work on the headless
//     backend) against the 16.7 ms frame of 60 frames a second;
//   - the game process from its start to the first presented frame of the
//     start menu in a window (a fresh player: empty private storage), against
//     bench/yardsticks/bare_window, a program that opens the same SDL window
//     and OpenGL ES 2 context and presents one cleared frame; and the game's
//     own empty scene ("blank") against the same yardstick, the fixed cost of
//     the game's start-up. Each is timed to its "first frame" log line, so
//     what a process does after its first frame (and at exit) does not count.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/RunContext.h"
#include "bench/support/Figures.h"
#include "bench/support/LevelStorage.h"
#include "bench/support/Process.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "game/core/Level_Manager.h"
#include "game/menus/Select_level.h"
#include "platform/files/Locations.h"
#include "platform/image/Image.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/zip/Zip.h"

namespace {

// The preview entry's bytes, read once.
std::vector<std::uint8_t> previewBytes() {
    auto bytes = platform::readZipEntry(game::Level_Manager::archivePath(1), "1/preview.png",
                                        game::Level_Manager::getPasswordForZip());
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

void BM_PreviewDecode(benchmark::State& state) {
    bench::LevelStorage storage(1);
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    const auto bytes = previewBytes();
    if (bytes.empty()) return state.SkipWithError("no preview in level 1");
    for (auto _ : state) {
        auto image = platform::decodeImage(bytes);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_PreviewDecode)->Unit(benchmark::kMillisecond);

// A selection scene on the headless backend, built to the end.
struct Selection {
    Selection() {
        store.setInt("level_1_lock", 0);
        app::installEngineSystems(engine);
        app::registerScenes(engine);
        engine.scenes().loadScene("select_level");
        engine.loop().runFrame();
        controller = engine.findByType<game::Select_level>();
        while (controller && !controller->built()) engine.loop().runFrame();
    }
    platform::MemoryStore store;
    platform::ServiceScope services{{.store = &store}};
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    app::RunContext run{engine, app::withoutSounds()};
    game::Select_level* controller = nullptr;
};

// Every level archive the build packs, in private storage.
bool allLevels() {
    const auto server =
        std::filesystem::path(platform::executableFolder()) / ".." / "levelserver" / "app-glimpa";
    std::error_code ec;
    for (int i = 1; i <= game::Level_Manager::getCountLevels(); ++i) {
        const auto from = server / (std::to_string(i) + ".zip");
        std::filesystem::copy_file(from, game::Level_Manager::archivePath(i),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    return true;
}

// The frames of a first visit of the selection (no preview cached) with every
// level present, paced at 60 frames a second, per cell: what one cell costs
// the frame that builds it.
void BM_SelectionCell(benchmark::State& state) {
    bench::LevelStorage storage(1);
    if (!storage.ok || !allLevels()) return state.SkipWithError("the level archives are missing");
    for (auto _ : state) {
        for (auto& p : game::Level_Manager::previews) p.reset();
        platform::MemoryStore store;
        platform::ServiceScope services{{.store = &store}};
        engine::HeadlessBackend backend;
        double seconds = 0;
        {
            engine::Engine engine(backend);
            app::installEngineSystems(engine);
            app::registerScenes(engine);
            engine.scenes().loadScene("select_level");
            auto* controller = static_cast<game::Select_level*>(nullptr);
            int frames = 0;
            while ((!controller || !controller->built()) && frames < 1000) {
                const auto start = std::chrono::steady_clock::now();
                engine.loop().runFrame();
                const auto end = std::chrono::steady_clock::now();
                seconds += std::chrono::duration<double>(end - start).count();
                // The rest of the frame at 60 frames a second, as a window
                // spends it waiting to present (the decoding threads go on).
                std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
                if (!controller) controller = engine.findByType<game::Select_level>();
                ++frames;
            }
        }
        state.SetIterationTime(seconds / game::Level_Manager::getCountLevels());
    }
}
BENCHMARK(BM_SelectionCell)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_SelectionSecondVisitArchiveReads(benchmark::State& state) {
    bench::LevelStorage storage(1);
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    { Selection first; }
    // The second visit reads no archive for previews: with the archive gone
    // the cached preview still shows.
    const auto cached = game::Level_Manager::previews[0];
    std::filesystem::remove(game::Level_Manager::archivePath(1));
    for (auto _ : state) {
        Selection second;
        engine::Object* cell = second.controller->scroll_content->child(0);
        auto* image = cell->child(0)->getComponent<engine::Image>();
        state.counters["preview_from_cache"] = image->sprite && image->sprite == cached ? 1 : 0;
    }
}
BENCHMARK(BM_SelectionSecondVisitArchiveReads)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SelectionScrollFrame(benchmark::State& state) {
    bench::LevelStorage storage(1);
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    Selection s;
    if (!s.controller) return state.SkipWithError("no selection scene");
    s.engine.loop().setTargetFrameRate(100000);
    float y = 500;
    s.backend.input().press(640, y);
    s.engine.loop().runFrame();
    for (auto _ : state) {
        // A finger dragging up and down the list, a few pixels a frame.
        y += (int(s.engine.clock().frameCount() / 60) % 2 == 0) ? -4.0f : 4.0f;
        s.backend.input().move(640, y);
        s.engine.loop().runFrame();
    }
    s.backend.input().release(640, y);
    state.counters["quads"] = double(s.backend.headlessRenderer().lastFrameQuads().size());
}
BENCHMARK(BM_SelectionScrollFrame)->Unit(benchmark::kMillisecond);

// The frame of 60 frames a second, as a measured span.
void BM_FrameAt60(benchmark::State& state) {
    for (auto _ : state) std::this_thread::sleep_for(std::chrono::microseconds(16667));
}
BENCHMARK(BM_FrameAt60)->Unit(benchmark::kMillisecond)->Iterations(20);

// Seconds from starting the program to its "first frame" line on stderr.
double secondsToFirstFrame(const std::vector<std::string>& argv) {
    const auto start = std::chrono::steady_clock::now();
    double seconds = -1;
    bench::runWatching(argv, [&](const std::string& line, pid_t) {
        if (seconds < 0 && line.find("first frame") != std::string::npos)
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return true;
    });
    return seconds;
}

// The game binary on a fresh data folder, in a window, to its first frame.
void runGame(benchmark::State& state, const std::vector<std::string>& extra) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string binary = platform::executableFolder() + "../hidden_objects";
    const auto dir = std::filesystem::temp_directory_path() / "ho-bench-menus-process";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::vector<std::string> argv = {binary, "--data-dir", dir.string(), "--frames", "1"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        const double seconds = secondsToFirstFrame(argv);
        if (seconds < 0) return state.SkipWithError("the game did not present a frame");
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
}

void BM_ProcessToFirstStartMenuFrame(benchmark::State& state) {
    runGame(state, {});
}
BENCHMARK(BM_ProcessToFirstStartMenuFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_ProcessToFirstBlankFrame(benchmark::State& state) {
    runGame(state, {"--scene", "blank"});
}
BENCHMARK(BM_ProcessToFirstBlankFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_BareWindowFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame({bench::benchFolder() + "bare_window"});
        if (seconds < 0) return state.SkipWithError("the bare window did not present a frame");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

HO_BENCH_RATIO("menus.cell_over_preview_decode", "BM_SelectionCell/iterations:2/manual_time",
               "BM_PreviewDecode");
HO_BENCH_RATIO("menus.scroll_frame_over_16.7ms", "BM_SelectionScrollFrame",
               "BM_FrameAt60/iterations:20");
HO_BENCH_RATIO("menus.start_menu_first_frame_over_bare_window",
               "BM_ProcessToFirstStartMenuFrame/iterations:8/manual_time",
               "BM_BareWindowFirstFrame/iterations:8/manual_time");
HO_BENCH_RATIO("menus.blank_scene_first_frame_over_bare_window",
               "BM_ProcessToFirstBlankFrame/iterations:8/manual_time",
               "BM_BareWindowFirstFrame/iterations:8/manual_time");
