// Opening a level (its description and every picture decoded into a texture,
// as the scene start reads them) against decoding the same picture bytes alone:
// the ratio shows what the archive reads and the description cost on top.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Figures.h"
#include "engine/render/Texture.h"
#include "game/core/DataLevel.h"
#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/files/Locations.h"
#include "platform/image/Image.h"
#include "platform/log/Log.h"
#include "platform/zip/Zip.h"

namespace {

namespace fs = std::filesystem;
using game::Level_Manager;

constexpr int kLevel = 1;

// Private storage in a temporary folder holding the first level the build packs.
struct LevelStorage {
    LevelStorage() {
        platform::setLogToStderr(false);
        std::string tmpl = (fs::temp_directory_path() / "ho-bench-level-XXXXXX").string();
        root = ::mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
        platform::setStorageRoot(root);
        const char* env = std::getenv("HO_RESOURCES");
        platform::setResourcesRoot(env ? env : platform::executableFolder() + "../resources");
        auto bytes = platform::readResource("levels/" + std::to_string(kLevel) + ".zip");
        platform::createFolder(platform::storagePath("levels"));
        ok = bytes && platform::writeFile(Level_Manager::archivePath(kLevel), *bytes);
    }
    ~LevelStorage() {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
    std::string root;
    bool ok = false;
};

LevelStorage& storage() {
    static LevelStorage s;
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

void BM_LevelOpen(benchmark::State& state) {
    if (!storage().ok) {
        state.SkipWithError("no packed level 1 in the build's resources");
        return;
    }
    std::size_t pictures = 0;
    for (auto _ : state) {
        auto d = game::parseDataLevel(Level_Manager::getTextAssetFromZip(kLevel, "data.json"));
        if (!d) {
            state.SkipWithError("level 1 has no readable description");
            return;
        }
        pictures = 0;
        for (const auto& name : pictureNames(*d)) {
            auto sprite = Level_Manager::getSpriteFromResources(kLevel, name);
            benchmark::DoNotOptimize(sprite);
            pictures += sprite != nullptr;
        }
    }
    state.counters["pictures"] = static_cast<double>(pictures);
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
BENCHMARK(BM_DecodePicturesOnly)->Unit(benchmark::kMillisecond);
HO_BENCH_RATIO("level_open_vs_decode", "BM_LevelOpen", "BM_DecodePicturesOnly");

}  // namespace
