// The layers' include rules, checked on the #include lines of every source
// file: the build's include roots stop most strays, but system headers are
// reachable from everywhere, so this scan is the guard for them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

// Every "file: include" that breaks the rule.
std::vector<std::string> violations(const fs::path& root, const Rule& rule) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> out;
    const fs::path folder = root / rule.folder;
    if (!fs::exists(folder)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            bool bad = false;
            for (const auto& f : rule.forbidden) bad = bad || startsWith(target, f);
            for (const auto& a : rule.allowed) bad = bad && !startsWith(target, a);
            if (bad) out.push_back(fs::relative(entry.path(), root).string() + ": " + target);
        }
    }
    return out;
}

TEST(Layering, EveryLayerIncludesOnlyWhatItMayUse) {
    const fs::path root = HO_TEST_SOURCE_DIR;
    ASSERT_TRUE(fs::exists(root / "engine/core/Engine.h"));
    for (const Rule& rule : kRules) {
        EXPECT_EQ(violations(root, rule), std::vector<std::string>{}) << rule.folder;
    }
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
