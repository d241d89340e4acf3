// What the build step costs now that the levels are rendered once and committed:
// packing the 120 level folders into archives, and checking them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "tools/content/Levels.h"
#include "tools/content/Packer.h"
#include "tools/content/Validator.h"

namespace {

namespace fs = std::filesystem;

// Both benchmarks pack the committed level folders into archives under one shared folder in the
// system's temp directory. The first times the packing itself. The second packs once before its
// loop, times only the check of those archives, and then deletes the folder. The helpers supply
// the source path, the output path and the passphrase to both, so the two agree on where the
// archives are and how they were packed.
constexpr int kBuildJobs = 8;

std::string source() {
    return HO_BENCH_SOURCE_DIR;
}

std::string passphrase() {
    return platform::Settings::load(source() + "/content/resources/settings.json", "")
        .archivePassphrase;
}

std::string outDir() {
    return (fs::temp_directory_path() / "ho-bench-pack").string();
}

void BM_PackCommittedLevels(benchmark::State& state) {
    platform::setLogToStderr(false);
    for (auto _ : state) {
        // The arguments are evaluated on each pass, so reading the passphrase from the settings
        // file counts towards the measured time.
        const content::PackResult r = content::pack(
            source() + "/content/levels", outDir() + "/levelserver", outDir() + "/resources",
            passphrase(), 1, content::kLevelCount, kBuildJobs);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_PackCommittedLevels)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ValidateCommittedLevels(benchmark::State& state) {
    platform::setLogToStderr(false);
    // Packing again here, outside the timed loop, lets this benchmark run alone when a filter
    // leaves the other out.
    content::pack(source() + "/content/levels", outDir() + "/levelserver", outDir() + "/resources",
                  passphrase(), 1, content::kLevelCount, kBuildJobs);
    content::ValidateOptions o;
    o.serverDir = outDir() + "/levelserver";
    o.passphrase = passphrase();
    o.levelsDir = source() + "/content/levels";
    o.catalogFile = source() + "/content/levels/catalog.json";
    o.jobs = kBuildJobs;
    for (auto _ : state) benchmark::DoNotOptimize(content::validate(o));
    std::error_code ec;
    // With the error code passed in, a failed removal is ignored instead of throwing out of the
    // benchmark.
    fs::remove_all(outDir(), ec);
}
BENCHMARK(BM_ValidateCommittedLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
