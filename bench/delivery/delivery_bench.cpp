// Level delivery: what the hash check and the downloads cost the main thread
// per frame, and how long fetching the 117 missing archives from a loopback
// server takes, against the curl command fetching the same files one after
// another.
//
// The downloader runs in the scene "delivery" of a headless engine whose frames
// are paced to 60 a second, as the game's are; the level server (the
// development server) runs in this process on its own threads. Figures:
//   BM_DownloaderFetchAll117: time from the plan to "Download complete!";
//     counters: the worst and 99th-percentile engine frame (ms, wall clock and
//     the main thread's CPU time) while the hash check and downloads run, the
//     worst frame of the same scene idle afterwards, the HTTP poll's part of
//     the worst frame, and the worst busy frame as a share of a 16.7 ms frame;
//   BM_CurlFetchAll117: `curl` fetching the 117 files in one command, one
//     after another over one connection, each into a file.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/RunContext.h"
#include "bench/support/Figures.h"
#include "engine/backend_headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "game/core/Level_Manager.h"
#include "game/delivery/DeliveryObjects.h"
#include "game/delivery/Downloader.h"
#include "game/delivery/InternetChecker.h"
#include "platform/device/DefaultDevice.h"
#include "platform/device/LinuxDevice.h"
#include "platform/files/Files.h"
#include "platform/http/DefaultHttp.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tools/levelserver/LevelServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kTree = std::string(HO_TREE_DIR) + "/levelserver";

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the calling thread in ms: a frame's own work, without the time
// the scheduler gave other processes of a loaded machine.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct TempFolder {
    std::string path;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "ho-bench-delivery-XXXXXX").string();
        path = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Polls the client once a frame, as the game does, and keeps how long the
// poll of the frame took.
class Pump : public engine::FrameSystem {
  public:
    explicit Pump(platform::HttpClient& c) : client_(c) {}
    void beforeUpdate(engine::Engine&) override {
        const auto start = Clock::now();
        client_.poll();
        lastMs = millis(Clock::now() - start);
    }
    double lastMs = 0;

  private:
    platform::HttpClient& client_;
};

struct Session {
    double fetchSeconds = 0;
    double worstBusyMs = 0, p99BusyMs = 0, worstIdleMs = 0;
    double worstPollMs = 0;  // the HTTP poll's part of the worst busy frame
    double worstBusyCpuMs = 0, p99BusyCpuMs = 0, worstIdleCpuMs = 0;
    long busyFrames = 0;
    long fetchFrames = 0;        // frames from the plan to "Download complete!"
    long busyCpuOverBudget = 0;  // busy frames over 5 % of 16.7 ms of CPU time
    bool ok = false;
};

// One fresh data folder (levels 1 to 3 present) brought up to date.
Session deliver() {
    Session out;
    levelserver::ServerOptions serverOptions;
    serverOptions.root = kTree;
    levelserver::LevelServer server(serverOptions);
    if (!server.start()) return out;

    TempFolder data;
    fs::create_directories(data.path + "/levels");
    for (int level = 1; level <= 3; ++level) {
        fs::copy_file(kTree + "/app-glimpa/" + std::to_string(level) + ".zip",
                      data.path + "/levels/" + std::to_string(level) + ".zip");
    }
    platform::setStorageRoot(data.path);
    platform::MemoryStore store;
    platform::LinuxDevice device({.storageFolder = data.path, .wifi = platform::WifiSetting::On});
    auto client = platform::makeCurlHttpClient();
    platform::Settings settings;
    settings.levelServerUrl = server.httpUrl();
    platform::ServiceScope scope(platform::Services{&store, &device, client.get(), &settings});
    game::Downloader::forgetHashCheck();

    std::mutex mutex;
    bool checking = false, fetching = false, complete = false;
    Clock::time_point fetchStart{}, fetchEnd{};
    platform::setLogSink([&](std::string_view line) {
        std::lock_guard lock(mutex);
        if (line.starts_with("Hash check started")) checking = true;
        if (line.starts_with("count for download: ") && !fetching) {
            fetching = true;
            fetchStart = Clock::now();
        }
        if (line == "Download complete!") {
            complete = true;
            fetchEnd = Clock::now();
        }
    });

    std::vector<double> busy, busyCpu;
    {
        engine::HeadlessBackend backend;
        engine::Engine engine(backend);
        Pump& pump = engine.addSystem(std::make_unique<Pump>(*client));
        engine.scenes().registerScene("delivery", game::buildDeliveryScene);
        // A fresh game context: the connectivity verdict starts false.
        app::RunContext run(engine, app::withoutSounds());
        engine.scenes().loadScene("delivery");
        const auto limit = Clock::now() + std::chrono::seconds(120);
        int idleFrames = -1;
        while (Clock::now() < limit && idleFrames < 300) {
            const auto start = Clock::now();
            const double cpuStart = threadCpuMs();
            engine.loop().runFrame();
            const double ms = millis(Clock::now() - start);
            const double cpuMs = threadCpuMs() - cpuStart;
            bool inWork, done;
            {
                std::lock_guard lock(mutex);
                inWork = (checking || fetching) && !complete;
                done = complete;
            }
            bool inFetch;
            {
                std::lock_guard lock(mutex);
                inFetch = fetching && !complete;
            }
            if (inFetch) ++out.fetchFrames;
            if (inWork) {
                busy.push_back(ms);
                busyCpu.push_back(cpuMs);
                if (ms >= out.worstBusyMs) {
                    out.worstBusyMs = ms;
                    out.worstPollMs = pump.lastMs;
                }
            }
            if (done) {
                if (idleFrames >= 0) {
                    out.worstIdleMs = std::max(out.worstIdleMs, ms);
                    out.worstIdleCpuMs = std::max(out.worstIdleCpuMs, cpuMs);
                }
                ++idleFrames;
            }
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
    }
    platform::setLogSink({});
    if (!complete || busy.empty()) return out;
    std::sort(busy.begin(), busy.end());

    out.p99BusyMs = busy[busy.size() * 99 / 100];
    std::sort(busyCpu.begin(), busyCpu.end());
    out.worstBusyCpuMs = busyCpu.back();
    out.p99BusyCpuMs = busyCpu[busyCpu.size() * 99 / 100];
    out.busyCpuOverBudget =
        std::count_if(busyCpu.begin(), busyCpu.end(), [](double ms) { return ms > 0.05 * 16.667; });
    out.busyFrames = static_cast<long>(busy.size());
    out.fetchSeconds = std::chrono::duration<double>(fetchEnd - fetchStart).count();
    out.ok = fs::exists(data.path + "/levels/120.zip");
    return out;
}

void BM_DownloaderFetchAll117(benchmark::State& state) {
    platform::setLogToStderr(false);
    for (auto _ : state) {
        const Session s = deliver();
        if (!s.ok) {
            state.SkipWithError("the downloads did not complete");
            return;
        }
        state.SetIterationTime(s.fetchSeconds);
        state.counters["worst_busy_frame_ms"] = s.worstBusyMs;
        state.counters["worst_busy_frame_poll_ms"] = s.worstPollMs;
        state.counters["p99_busy_frame_ms"] = s.p99BusyMs;
        state.counters["worst_idle_frame_ms"] = s.worstIdleMs;
        state.counters["worst_busy_share_of_16_7ms"] = s.worstBusyMs / 16.667;
        state.counters["worst_busy_frame_cpu_ms"] = s.worstBusyCpuMs;
        state.counters["p99_busy_frame_cpu_ms"] = s.p99BusyCpuMs;
        state.counters["worst_idle_frame_cpu_ms"] = s.worstIdleCpuMs;
        state.counters["worst_busy_cpu_share_of_16_7ms"] = s.worstBusyCpuMs / 16.667;
        state.counters["busy_frames"] = static_cast<double>(s.busyFrames);
        state.counters["busy_frames_cpu_over_5pct"] = static_cast<double>(s.busyCpuOverBudget);
        // The routine's own pacing is about 3 frames an archive: the request's
        // frame, the frame after it succeeds and the frame after the write.
        state.counters["frames_per_downloaded_archive"] =
            static_cast<double>(s.fetchFrames) / 117.0;
    }
}

BENCHMARK(BM_DownloaderFetchAll117)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CurlFetchAll117(benchmark::State& state) {
    levelserver::ServerOptions serverOptions;
    serverOptions.root = kTree;
    levelserver::LevelServer server(serverOptions);
    if (!server.start()) {
        state.SkipWithError("no server");
        return;
    }
    TempFolder out;
    std::string command = "curl -s -f";
    for (int level = 4; level <= 120; ++level) {
        const std::string name = std::to_string(level) + ".zip";
        command += " -o " + out.path + "/" + name + " " + server.httpUrl() + "app-glimpa/" + name;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        const int rc = std::system(command.c_str());
        const auto end = Clock::now();
        if (rc != 0) {
            state.SkipWithError("curl failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_CurlFetchAll117)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

HO_BENCH_RATIO("delivery_fetch_all_vs_curl", "BM_DownloaderFetchAll117/iterations:1/manual_time",
               "BM_CurlFetchAll117/iterations:1/manual_time");

}  // namespace
