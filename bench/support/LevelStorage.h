#pragma once
// Private storage in a temporary folder holding a level the build packs, for
// benchmarks of the level scene. The package resources are found beside the
// benchmark binaries (or where HO_RESOURCES says).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/Level_Manager.h"
#include "platform/files/Files.h"
#include "platform/files/Locations.h"
#include "platform/log/Log.h"

namespace bench {

struct LevelStorage {
    explicit LevelStorage(int level = 1) {
        platform::setLogToStderr(false);
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "ho-bench-level-XXXXXX").string();
        root = ::mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
        platform::setStorageRoot(root);
        const char* env = std::getenv("HO_RESOURCES");
        platform::setResourcesRoot(env ? env : platform::executableFolder() + "../resources");
        auto bytes = platform::readResource("levels/" + std::to_string(level) + ".zip");
        platform::createFolder(platform::storagePath("levels"));
        ok = bytes && platform::writeFile(game::Level_Manager::archivePath(level), *bytes);
    }
    ~LevelStorage() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    LevelStorage(const LevelStorage&) = delete;
    LevelStorage& operator=(const LevelStorage&) = delete;

    std::string root;
    bool ok = false;  // the level is in place
};

}  // namespace bench
