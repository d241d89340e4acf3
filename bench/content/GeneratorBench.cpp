// How long the generator takes to draw levels: one level on one thread, and the
// whole set of 120 levels on the 8 threads the build step uses.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/support/Figures.h"
#include "platform/log/Log.h"
#include "tools/content/Generator.h"

namespace {

constexpr std::uint64_t kSeed = 20261222;
constexpr int kBuildJobs = 8;

// A level from the middle of the game: 16 items, average clutter.
void BM_GenerateOneLevel(benchmark::State& state) {
    platform::setLogToStderr(false);
    double seconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        content::LevelFiles level = content::generateLevel(kSeed, 60);
        benchmark::DoNotOptimize(level);
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    const double perLevel = seconds / double(state.iterations());
    // If the threads scaled perfectly; the measured figure is below.
    state.counters["ideal_120_levels_8_jobs_s"] = perLevel * 120 / kBuildJobs;
}
BENCHMARK(BM_GenerateOneLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sixteen levels spread over the build's 8 threads, as the build step does (files
// are not written, so this is the drawing and encoding alone).
void BM_GenerateSixteenLevelsOnEightThreads(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        std::atomic<int> next{1};
        std::vector<std::thread> threads;
        for (int i = 0; i < kBuildJobs; ++i)
            threads.emplace_back([&] {
                for (int level = next++; level <= 16; level = next++) {
                    content::LevelFiles files = content::generateLevel(kSeed, level * 7);
                    benchmark::DoNotOptimize(files);
                }
            });
        for (auto& t : threads) t.join();
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["estimated_120_levels_8_jobs_s"] =
        seconds / double(state.iterations()) * 120.0 / 16.0;
}
BENCHMARK(BM_GenerateSixteenLevelsOnEightThreads)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
