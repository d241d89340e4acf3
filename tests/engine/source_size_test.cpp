// No source file of the game, the engine, the platform or the app grows past
// 500 lines, but those that cmake/size_exceptions.txt lists while their split
// is under way; a listed file that is back under the limit must leave the list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLines = 500;
const char* const kFolders[] = {"engine", "game", "platform", "app"};

int lineCount(const fs::path& file) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

// The files the exception list allows to be long (its one-word lines).
std::set<std::string> longFilesAllowed(const fs::path& list) {
    std::set<std::string> files;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string file, function;
        words >> file >> function;
        if (!file.empty() && file[0] != '#' && function.empty()) files.insert(file);
    }
    return files;
}

// "file: N lines" for every source over the limit that is not allowed, and
// "file: ..." for every allowed one that is no longer over it.
std::vector<std::string> sizeFindings(const fs::path& root, const std::set<std::string>& allowed) {
    std::vector<std::string> out;
    std::set<std::string> longFiles;
    for (const char* folder : kFolders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const int lines = lineCount(entry.path());
            if (lines <= kMaxLines) continue;
            const std::string file = fs::relative(entry.path(), root).string();
            longFiles.insert(file);
            if (!allowed.contains(file))
                out.push_back(file + ": " + std::to_string(lines) + " lines");
        }
    }
    for (const std::string& file : allowed) {
        if (!longFiles.contains(file)) {
            out.push_back(file + ": no longer over " + std::to_string(kMaxLines) +
                          " lines: remove it from cmake/size_exceptions.txt");
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SourceSize, NoFileOfOursIsOver500LinesButTheListedOnes) {
    const fs::path root = HO_TEST_SOURCE_DIR;
    const std::set<std::string> allowed = longFilesAllowed(root / "cmake/size_exceptions.txt");
    EXPECT_EQ(sizeFindings(root, allowed), std::vector<std::string>{});
}

TEST(SourceSize, TheCheckSeesANewLongFileAndAStaleException) {
    const fs::path root = fs::temp_directory_path() / ("source_size_" + std::to_string(::getpid()));
    fs::create_directories(root / "game/level");
    fs::create_directories(root / "cmake");
    std::ofstream long_(root / "game/level/Long.cpp");
    for (int i = 0; i < kMaxLines + 1; ++i) long_ << "//\n";
    long_.close();
    std::ofstream(root / "game/level/Short.cpp") << "//\n";
    std::ofstream(root / "cmake/size_exceptions.txt") << "# a comment\n"
                                                         "game/level/Short.cpp\n"
                                                         "game/level/Long.cpp loadlevel\n";
    const std::set<std::string> allowed = longFilesAllowed(root / "cmake/size_exceptions.txt");
    EXPECT_EQ(allowed, std::set<std::string>{"game/level/Short.cpp"});
    EXPECT_EQ(
        sizeFindings(root, allowed),
        (std::vector<std::string>{"game/level/Long.cpp: 501 lines",
                                  "game/level/Short.cpp: no longer over 500 lines: remove it from "
                                  "cmake/size_exceptions.txt"}));
    EXPECT_EQ(sizeFindings(root, {"game/level/Long.cpp"}), std::vector<std::string>{});
    fs::remove_all(root);
}

}  // namespace
