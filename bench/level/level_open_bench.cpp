// Opening a level (its description and every picture decoded into a texture,
// as the scene start reads them) against decoding the same picture bytes alone,
// one after another: the ratio shows what the archive reads and the description
// cost on top, less what the workers of the batch read win back. Also with the
// workers held to 2, and with every picture read on its own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Figures.h"
#include "bench/support/LevelStorage.h"
#include "engine/render/Texture.h"
#include "game/core/DataLevel.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/files/Locations.h"
#include "platform/image/Image.h"
#include "platform/log/Log.h"
#include "platform/workers/Workers.h"
#include "platform/zip/Zip.h"

namespace {

namespace fs = std::filesystem;
using game::Level_Manager;

constexpr int kLevel = 1;

bench::LevelStorage& storage() {
    static bench::LevelStorage s(kLevel);
    return s;
}

// The picture entries the level scene reads, in its order.
std::vector<std::string> pictureNames(const game::DataLevel& d) {
    std::vector<std::string> names{"bg2.jpg"};
    for (std::size_t k = 1; k <= d.imgPos.size(); ++k) {
        names.push_back("f-" + std::to_string(k) + ".jpg");
        if (!d.isTextItems) names.push_back("p-" + std::to_string(k) + ".png");
    }
    return names;
}

// Opens level 1 as the scene start does: the description, then every picture in
// one batch. workers 0 uses the machine's count.
void levelOpen(benchmark::State& state, unsigned workers, bool batch) {
    if (!storage().ok) {
        state.SkipWithError("no packed level 1 in the build's resources");
        return;
    }
    platform::setWorkerLimit(workers);
    std::size_t pictures = 0;
    for (auto _ : state) {
        auto d = game::parseDataLevel(Level_Manager::getTextAssetFromZip(kLevel, "data.json"));
        if (!d) {
            state.SkipWithError("level 1 has no readable description");
            break;
        }
        pictures = 0;
        if (batch) {
            auto sprites = Level_Manager::getSpritesFromResources(kLevel, pictureNames(*d));
            for (const auto& sprite : sprites) pictures += sprite != nullptr;
            benchmark::DoNotOptimize(sprites);
        } else {
            for (const auto& name : pictureNames(*d)) {
                auto sprite = Level_Manager::getSpriteFromResources(kLevel, name);
                benchmark::DoNotOptimize(sprite);
                pictures += sprite != nullptr;
            }
        }
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["workers"] = static_cast<double>(platform::workerLimit());
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    platform::setWorkerLimit(0);
}

void BM_LevelOpen(benchmark::State& state) {
    levelOpen(state, 0, true);
}

// What a phone or a 2-core machine sees.
void BM_LevelOpenTwoWorkers(benchmark::State& state) {
    levelOpen(state, 2, true);
}

// Every picture read and decoded on its own, one after another.
void BM_LevelOpenOneAtATime(benchmark::State& state) {
    levelOpen(state, 1, false);
}

void BM_DecodePicturesOnly(benchmark::State& state) {
    if (!storage().ok) {
        state.SkipWithError("no packed level 1 in the build's resources");
        return;
    }
    auto d = game::parseDataLevel(Level_Manager::getTextAssetFromZip(kLevel, "data.json"));
    if (!d) {
        state.SkipWithError("level 1 has no readable description");
        return;
    }
    std::vector<std::vector<std::uint8_t>> bytes;
    const std::string archive = Level_Manager::archivePath(kLevel);
    const std::string folder = std::to_string(kLevel) + "/";
    for (const auto& name : pictureNames(*d)) {
        auto b = platform::readZipEntry(archive, folder + name, Level_Manager::getPasswordForZip());
        if (b) bytes.push_back(std::move(*b));
    }
    for (auto _ : state) {
        for (const auto& b : bytes) {
            auto image = platform::decodeImage(b);
            if (!image) continue;
            auto texture = engine::Texture::create(std::move(*image));
            benchmark::DoNotOptimize(texture);
        }
    }
    state.counters["pictures"] = static_cast<double>(bytes.size());
}

BENCHMARK(BM_LevelOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelOpenTwoWorkers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelOpenOneAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePicturesOnly)->Unit(benchmark::kMillisecond);
HO_BENCH_RATIO("level_open_vs_decode", "BM_LevelOpen", "BM_DecodePicturesOnly");
HO_BENCH_RATIO("level_open_two_workers_vs_decode", "BM_LevelOpenTwoWorkers",
               "BM_DecodePicturesOnly");
HO_BENCH_RATIO("level_open_one_at_a_time_vs_decode", "BM_LevelOpenOneAtATime",
               "BM_DecodePicturesOnly");

}  // namespace
