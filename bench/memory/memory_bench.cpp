// What the game holds in memory, against yardsticks taken in the same run:
//   - a level in a window: the game process with level 1 open and in play
//     (4 s after its first frame), against bench/yardsticks/bare_window holding
//     as many bytes as the level's pictures take decoded: what the game keeps
//     beyond the window and the pictures it shows;
//   - the package resources against the same with PCM music;
//   - 20 level opens in one window (levels 1 to 3 in turn, the last one level
//     1 again; each shown for a second of frames), in this process: resident
//     memory after the twentieth against after the first, i.e. what opening
//     levels fails to give back.
// Both run on SDL's offscreen (EGL) driver unless SDL_VIDEODRIVER names another.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "bench/support/Figures.h"
#include "bench/support/LevelStorage.h"
#include "bench/support/Process.h"
#include "bench/support/Window.h"
#include "engine/audio/SoundFormat.h"
#include "game/core/DataLevel.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/files/Locations.h"
#include "platform/image/Image.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/zip/Zip.h"

namespace {

namespace fs = std::filesystem;
using game::Level_Manager;

constexpr double kSettleSeconds = 4;  // after the first frame: the title is gone

// The bytes level 1's pictures take decoded (RGBA), from their headers.
std::uint64_t decodedPictureBytes(int level) {
    bench::LevelStorage storage(level);
    if (!storage.ok) return 0;
    auto d = game::parseDataLevel(Level_Manager::getTextAssetFromZip(level, "data.json"));
    if (!d) return 0;
    std::vector<std::string> names{"bg2.jpg"};
    for (std::size_t k = 1; k <= d->imgPos.size(); ++k) {
        names.push_back("f-" + std::to_string(k) + ".jpg");
        if (!d->isTextItems) names.push_back("p-" + std::to_string(k) + ".png");
    }
    std::uint64_t bytes = 0;
    for (const std::string& n : names) {
        auto entry = platform::readZipEntry(Level_Manager::archivePath(level),
                                            std::to_string(level) + "/" + n,
                                            Level_Manager::getPasswordForZip());
        if (!entry) continue;
        if (auto size = platform::declaredImageSize(*entry))
            bytes += std::uint64_t(size->width) * size->height * 4;
    }
    return bytes;
}

// Runs the program and reads its resident memory kSettleSeconds after its
// "first frame" line, then stops it. KiB, or -1.
long residentAfterFirstFrame(const std::vector<std::string>& argv) {
    std::atomic<long> kib{-1};
    std::thread sampler;
    bench::runWatching(argv, [&](const std::string& line, pid_t child) {
        if (!sampler.joinable() && line.find("first frame") != std::string::npos) {
            sampler = std::thread([&kib, child] {
                std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
                kib = bench::residentKiB(child);
                ::kill(child, SIGTERM);
            });
        }
        return true;
    });
    if (sampler.joinable()) sampler.join();
    return kib;
}

void BM_LevelInWindowResident(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dir = fs::temp_directory_path() / "ho-bench-memory-level";
    const std::string binary = platform::executableFolder() + "../hidden_objects";
    const std::string archive = platform::executableFolder() + "../resources/levels/1.zip";
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        std::error_code ec;
        fs::copy_file(archive, dir / "levels" / "1.zip", ec);
        if (ec) return state.SkipWithError("level 1 is not in the resources");
        const long kib = residentAfterFirstFrame(
            {binary, "--data-dir", dir.string(), "--level", "1", "--seconds", "30"});
        if (kib < 0) return state.SkipWithError("the game did not open the level");
        state.SetIterationTime(double(kib) / 1024);  // MiB, shown as seconds
        state.counters["MiB"] = double(kib) / 1024;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LevelInWindowResident)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

void BM_BareWindowWithPicturesResident(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::uint64_t pictures = decodedPictureBytes(1);
    if (pictures == 0) return state.SkipWithError("level 1 is not in the resources");
    for (auto _ : state) {
        const long kib = residentAfterFirstFrame({bench::benchFolder() + "bare_window", "--seconds",
                                                  "30", "--pictures", std::to_string(pictures)});
        if (kib < 0) return state.SkipWithError("the bare window did not run");
        state.SetIterationTime(double(kib) / 1024);
        state.counters["MiB"] = double(kib) / 1024;
        state.counters["pictures_MiB"] = double(pictures) / (1 << 20);
    }
}
BENCHMARK(BM_BareWindowWithPicturesResident)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

// Resident memory of this process after 1 and after 20 level opens in one
// window; the allocator is set up, and trimmed after scene loads, as the game
// does it.
void BM_TwentyLevelOpens(benchmark::State& state) {
    auto* b = bench::benchWindow();
    if (!b) return state.SkipWithError("no window");
    app::setUpAllocator();
    bench::LevelStorage storage(1);
    for (int level : {2, 3}) {
        auto bytes = platform::readResource("levels/" + std::to_string(level) + ".zip");
        if (!bytes || !platform::writeFile(Level_Manager::archivePath(level), *bytes))
            return state.SkipWithError("levels 1 to 3 are not in the resources");
    }
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    platform::MemoryStore store;
    platform::ServiceScope services({.store = &store});
    for (auto _ : state) {
        long first = 0, last = 0;
        {
            engine::Engine engine(*b);
            app::installEngineSystems(engine);
            app::addMemoryTrim(engine);
            app::registerScenes(engine);
            Level_Manager::setEngine(&engine);
            engine.loop().setTargetFrameRate(100000);
            for (int open = 1; open <= 20; ++open) {
                // Levels 1, 2, 3, 1, ... and level 1 again last, so that the
                // two figures compared are of the same level.
                Level_Manager::setIndex(open == 20 ? 1 : 1 + (open - 1) % 3);
                engine.scenes().loadScene("level");
                engine.loop().runFrames(60);  // a second: the fade-in
                // The scene asks for 60 frames a second; no pacing here.
                engine.loop().setTargetFrameRate(100000);
                if (open == 1) first = bench::residentKiB(::getpid());
            }
            last = bench::residentKiB(::getpid());
            Level_Manager::setEngine(nullptr);
        }
        state.SetIterationTime(double(last) / 1024);
        state.counters["first_MiB"] = double(first) / 1024;
        state.counters["after_20_MiB"] = double(last) / 1024;
        state.counters["after_20_over_first"] = first > 0 ? double(last) / double(first) : 0;
    }
}
BENCHMARK(BM_TwentyLevelOpens)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The package resources' size against the same resources with the music as
// the 16-bit PCM it is synthesised as (22.05 kHz mono WAV, the size of each
// track from its Ogg header): what encoding the music saves in the package.
void BM_ResourcesSize(benchmark::State& state) {
    const fs::path root = fs::path(platform::executableFolder()) / ".." / "resources";
    for (auto _ : state) {
        std::uint64_t bytes = 0, ogg = 0, pcm = 0;
        std::error_code ec;
        for (const auto& f : fs::recursive_directory_iterator(root, ec)) {
            if (!f.is_regular_file()) continue;
            bytes += f.file_size();
            if (f.path().extension() != ".ogg") continue;
            auto file = platform::readFile(f.path().string());
            const double seconds = file ? engine::oggVorbisSeconds(*file) : -1;
            if (seconds < 0) continue;
            ogg += f.file_size();
            pcm += 44 + std::uint64_t(seconds * 22050) * 2;
        }
        if (bytes == 0) return state.SkipWithError("no resources");
        state.counters["MiB"] = double(bytes) / (1 << 20);
        state.counters["with_pcm_music_MiB"] = double(bytes - ogg + pcm) / (1 << 20);
        state.counters["over_pcm_music"] = double(bytes) / double(bytes - ogg + pcm);
    }
}
BENCHMARK(BM_ResourcesSize)->Iterations(1);

}  // namespace

HO_BENCH_RATIO("memory.level_window_over_bare_window_and_pictures",
               "BM_LevelInWindowResident/iterations:3/manual_time",
               "BM_BareWindowWithPicturesResident/iterations:3/manual_time");
