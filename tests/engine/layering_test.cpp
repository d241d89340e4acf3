// The layers' include rules, checked on the #include lines of every source
// file: the build's include roots stop most strays, but system headers are
// reachable from everywhere, so this scan is the guard for them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rule {
    const char* folder;                  // below the repository root
    std::vector<std::string> forbidden;  // include path prefixes
    std::vector<std::string> allowed;    // exceptions to the forbidden prefixes
};

const std::vector<std::string> kSystemLibraries = {"SDL",     "curl/", "zip.h", "zipconf.h",
                                                   "sqlite3", "GLES",  "EGL/",  "fontconfig/"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Rule kRules[] = {
    // The engine knows no game, and of the platform only the log and the
    // decoded image; only its SDL backend talks to SDL and GL.
    {"engine",
     {"game/", "app/", "tools/", "tests/", "platform/", "curl/", "zip.h", "sqlite3"},
     {"platform/log/", "platform/image/"}},
    {"engine/core",
     with({"engine/backend_sdl/", "engine/backend_headless/"}, kSystemLibraries),
     {}},
    {"engine/input",
     with({"engine/backend_sdl/", "engine/backend_headless/"}, kSystemLibraries),
     {}},
    {"engine/ui", with({"engine/backend_sdl/", "engine/backend_headless/"}, kSystemLibraries), {}},
    {"engine/render",
     with({"engine/backend_sdl/", "engine/backend_headless/"}, kSystemLibraries),
     {}},
    {"engine/audio",
     with({"engine/backend_sdl/", "engine/backend_headless/"}, kSystemLibraries),
     {}},
    {"engine/backend_headless", with({"engine/backend_sdl/"}, kSystemLibraries), {}},
    // Game code: the engine's front end and the platform's interfaces.
    {"game",
     with({"engine/backend_sdl/", "engine/backend_headless/", "app/", "tools/", "tests/"},
          kSystemLibraries),
     {}},
    {"platform", {"engine/", "game/", "app/", "tools/", "tests/"}, {}},
};

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

struct Include {
    std::string file;    // below the repository root
    std::string target;  // the included path as written
};

// Every #include of the sources below `folder`.
std::vector<Include> includesBelow(const fs::path& root, const fs::path& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> out;
    if (!fs::exists(folder)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, include)) {
                out.push_back({fs::relative(entry.path(), root).string(), m[1]});
            }
        }
    }
    return out;
}

// Every "file: include" that breaks the rule.
std::vector<std::string> violations(const fs::path& root, const Rule& rule) {
    std::vector<std::string> out;
    for (const Include& inc : includesBelow(root, root / rule.folder)) {
        bool bad = false;
        for (const auto& f : rule.forbidden) bad = bad || startsWith(inc.target, f);
        for (const auto& a : rule.allowed) bad = bad && !startsWith(inc.target, a);
        if (bad) out.push_back(inc.file + ": " + inc.target);
    }
    return out;
}

// The folders of game/ and the other game folders each may include from (its
// own is always allowed), lowest first: the localization service, then the
// level store and keys, then presentation and the UI kit, then the parts of
// the game, and the scene builders that wire them all together. A folder not
// listed here fails the check until it is given its place.
const std::map<std::string, std::set<std::string>> kGameFolders = {
    {"services", {}},
    {"core", {"services"}},
    {"presentation", {"services", "core"}},
    {"ui", {"services", "core"}},
    {"level", {"services", "core", "presentation", "ui"}},
    {"menus", {"services", "core", "presentation", "ui"}},
    {"delivery", {"services", "core", "presentation", "ui"}},
    {"ads", {"services", "core", "presentation", "ui"}},
    {"scenes", {"services", "core", "presentation", "ui", "level", "menus", "delivery", "ads"}},
};

// The game folder a path below game/ is in ("level" for "game/level/Item.h").
std::string gameFolderOf(const std::string& path) {
    const std::size_t start = path.find('/') + 1;
    return path.substr(start, path.find('/', start) - start);
}

// Every "file: include" of game/ that goes against kGameFolders, and every
// folder of game/ the table does not place.
std::vector<std::string> gameFolderViolations(const fs::path& root) {
    std::vector<std::string> out;
    if (!fs::exists(root / "game")) return out;
    for (const auto& entry : fs::directory_iterator(root / "game")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !kGameFolders.contains(name)) {
            out.push_back("game/" + name + ": not placed among the game folders");
        }
    }
    for (const Include& inc : includesBelow(root, root / "game")) {
        if (!startsWith(inc.target, "game/") || !startsWith(inc.file, "game/")) continue;
        const std::string from = gameFolderOf(inc.file), to = gameFolderOf(inc.target);
        auto allowed = kGameFolders.find(from);
        if (from == to || allowed == kGameFolders.end() || allowed->second.contains(to)) continue;
        out.push_back(inc.file + ": " + inc.target);
    }
    std::sort(out.begin(), out.end());  // folders are walked in no set order
    return out;
}

TEST(Layering, EveryLayerIncludesOnlyWhatItMayUse) {
    const fs::path root = HO_TEST_SOURCE_DIR;
    ASSERT_TRUE(fs::exists(root / "engine/core/Engine.h"));
    for (const Rule& rule : kRules) {
        EXPECT_EQ(violations(root, rule), std::vector<std::string>{}) << rule.folder;
    }
}

TEST(Layering, GameFoldersIncludeOnlyTheFoldersBelowThem) {
    const fs::path root = HO_TEST_SOURCE_DIR;
    EXPECT_EQ(gameFolderViolations(root), std::vector<std::string>{});
}

TEST(Layering, TheGameScanSeesBackAndSideEdges) {
    const fs::path root =
        fs::temp_directory_path() / ("layering_game_" + std::to_string(::getpid()));
    fs::create_directories(root / "game/ui");
    fs::create_directories(root / "game/ads");
    fs::create_directories(root / "game/extras");
    std::ofstream(root / "game/ui/Kit.cpp") << "#include \"game/ui/Kit.h\"\n"
                                               "#include \"game/services/Localization.h\"\n"
                                               "#include \"game/scenes/LevelScene.h\"\n";
    std::ofstream(root / "game/ads/Overlay.cpp") << "#include \"game/ui/Kit.h\"\n"
                                                    "#include \"game/level/Level.h\"\n";
    EXPECT_EQ(gameFolderViolations(root),
              (std::vector<std::string>{"game/ads/Overlay.cpp: game/level/Level.h",
                                        "game/extras: not placed among the game folders",
                                        "game/ui/Kit.cpp: game/scenes/LevelScene.h"}));
    fs::remove_all(root);
}

TEST(Layering, TheScanSeesAForbiddenInclude) {
    const fs::path root = fs::temp_directory_path() / ("layering_" + std::to_string(::getpid()));
    fs::create_directories(root / "engine/ui");
    std::ofstream(root / "engine/ui/Bad.cpp") << "#include \"engine/core/Engine.h\"\n"
                                                 "  #  include \"game/level/Level.h\"\n"
                                                 "#include <SDL.h>\n"
                                                 "#include \"platform/log/Log.h\"\n";
    EXPECT_EQ(violations(root, kRules[0]),
              std::vector<std::string>{"engine/ui/Bad.cpp: game/level/Level.h"});
    EXPECT_EQ(violations(root, kRules[3]), std::vector<std::string>{"engine/ui/Bad.cpp: SDL.h"});
    fs::remove_all(root);
}

}  // namespace
