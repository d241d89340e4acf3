// What the adverts cost a frame while none is shown: the level scene's
// headless frame with the advert objects (coordinator, both fallback
// adapters, the advert layer, every network loaded from the development ad
// server) beside the same scene without them. The difference is printed as a
// share of a 16.7 ms frame at 60 frames a second ("ads_share_of_frame").
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/RunContext.h"
#include "bench/support/Figures.h"
#include "bench/support/LevelStorage.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "game/ads/ADS.h"
#include "game/ads/AdObjects.h"
#include "game/core/Keys.h"
#include "game/core/Level_Manager.h"
#include "platform/ads/DevAdNetwork.h"
#include "platform/files/Locations.h"
#include "platform/http/DefaultHttp.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

// The development ad server of the same build, as a child process.
class AdServer {
  public:
    AdServer() {
        const fs::path dir =
            fs::temp_directory_path() / ("ho-bench-ads-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path portFile = dir / "port";
        std::string exe = platform::executableFolder() + "../tools/ho_adserver";
        std::string pf = portFile.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::string a0 = exe, a1 = "--port", a2 = "0", a3 = "--port-file", a4 = pf,
                        a5 = "--latency-ms", a6 = "5", a7 = "--eea", a8 = "false";
            char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(),
                            a5.data(), a6.data(), a7.data(), a8.data(), nullptr};
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        for (int i = 0; i < 500 && port_ <= 0; ++i) {
            std::ifstream(portFile) >> port_;
            if (port_ <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        fs::remove_all(dir);
    }
    ~AdServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool ok() const { return port_ > 0; }

  private:
    pid_t pid_ = -1;
    int port_ = -1;
};

// The game polls its HTTP client once a frame, where the adverts' answers
// arrive; the bench does the same, with and without adverts.
class HttpPoll : public engine::FrameSystem {
  public:
    void beforeUpdate(engine::Engine&) override { platform::defaultHttpClient().poll(); }
};

double g_withoutAds = 0;  // seconds per frame of the scene without adverts

void levelFrames(benchmark::State& state, bool withAds) {
    bench::LevelStorage storage(1);
    if (!storage.ok) return state.SkipWithError("level 1 is not in the resources");
    AdServer server;
    if (withAds && !server.ok()) return state.SkipWithError("the ad server did not start");
    platform::MemoryStore store;
    store.setInt(game::keys::GDPR_showed, 1);
    platform::ServiceScope services({.store = &store});
    game::Level_Manager::setIndex(1);
    double perFrame = 0;
    {
        engine::HeadlessBackend backend;
        engine::Engine engine(backend);
        engine.addSystem(std::make_unique<HttpPoll>());
        app::installEngineSystems(engine);
        app::registerScenes(engine);
        app::RunOptions options = app::withoutSounds();
        options.connectAds = withAds;
        options.adServerUrl = server.url();
        app::RunContext run(engine, std::move(options));
        if (withAds) game::addAdObjects(engine);
        engine.scenes().loadScene("level");
        // Past the title, and (with adverts) every network loaded and idle.
        engine.loop().runSeconds(5);
        for (int i = 0; withAds && i < 2000; ++i) {
            engine.loop().runFrame();
            game::ADS* ads = game::ADS::instance.get();
            if (ads && ads->getStatusRewardedVideo() && ads->appOpenAd &&
                platform::ads::devAdNetwork().pending() == 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine.loop().runFrames(10);
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        for (auto _ : state) {
            engine.loop().runFrame();
            ++frames;
        }
        perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   double(std::max(1L, frames));
    }
    if (!withAds) {
        g_withoutAds = perFrame;
    } else if (g_withoutAds > 0) {
        // The adverts' own share of a 1/60 s frame.
        state.counters["ads_share_of_frame"] = (perFrame - g_withoutAds) * 60.0;
    }
}

void BM_LevelFrameWithoutAds(benchmark::State& state) {
    levelFrames(state, false);
}
void BM_LevelFrameWithAds(benchmark::State& state) {
    levelFrames(state, true);
}

BENCHMARK(BM_LevelFrameWithoutAds)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_LevelFrameWithAds)->Unit(benchmark::kMicrosecond)->MinTime(2);
HO_BENCH_RATIO("ads.level_frame_with_over_without_ads", "BM_LevelFrameWithAds/min_time:2.000",
               "BM_LevelFrameWithoutAds/min_time:2.000");

}  // namespace
