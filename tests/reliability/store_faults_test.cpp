// What the player sees when the store file is damaged or cannot be written:
// each row prepares earlier progress and a fault, starts the game's store on
// it, plays on (writes new progress), then starts again with the fault gone.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "platform/store/Store.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/reliability/faulty_vfs.h"

namespace {

using platform_test::LogRecorder;
using platform_test::TempDir;

// Earlier progress, padded with enough keys to fill several pages.
void writeEarlierProgress(const std::string& path, const char* vfs = nullptr) {
    auto store = platform::openSqliteStore(path, vfs);
    store->setInt("level_1_lock", 0);
    store->setInt("countHints", 3);
    for (int i = 0; i < 300; ++i)
        store->setInt("padding_key_with_a_long_name_" + std::to_string(i), i);
}

void overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string noise(std::size_t n) {
    std::mt19937 gen(7);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

struct FaultCase {
    const char* name;
    // Makes the earlier state and the fault.
    std::function<void(const std::string& path)> prepare;
    bool earlierShows;      // the earlier progress is there while the fault is
    bool newProgressKept;   // what was written during the faulty run is there next start
    bool movedAside;        // the damaged file is kept as "<name>.corrupt-1"
    const char* line;       // the one log line that says what happened
    bool diskFull = false;  // writes fail (through the faulty file layer) during the run
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StoreFault, TheNextStartShowsWhatWasSaved) {
    const FaultCase& c = GetParam();
    reliability::installFaultyVfs();
    TempDir dir;
    const std::string path = dir / "store.sqlite";
    c.prepare(path);
    {
        LogRecorder logs;
        if (c.diskFull) reliability::setDiskFull(true);
        auto store = platform::openSqliteStore(path, reliability::kFaultyVfs);
        EXPECT_EQ(store->getInt("level_1_lock", 1), c.earlierShows ? 0 : 1);
        EXPECT_EQ(store->getInt("countHints", 0), c.earlierShows ? 3 : 0);
        store->setInt("level_2_lock", 0);
        store->setInt("countHints", 5);
        // The game goes on with the new values for the rest of the run.
        EXPECT_EQ(store->getInt("level_2_lock", 1), 0);
        EXPECT_EQ(store->getInt("countHints", 0), 5);
        reliability::setDiskFull(false);
        EXPECT_EQ(logs.count(c.line), 1) << ::testing::PrintToString(logs.lines());
    }
    EXPECT_EQ(std::filesystem::exists(path + ".corrupt-1"), c.movedAside);

    auto next = platform::openSqliteStore(path);
    EXPECT_EQ(next->getInt("level_2_lock", 1), c.newProgressKept ? 0 : 1);
    EXPECT_EQ(next->getInt("countHints", 0), c.newProgressKept ? 5 : (c.earlierShows ? 3 : 0));
    if (c.earlierShows) {
        EXPECT_EQ(next->getInt("level_1_lock", 1), 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char** rows = nullptr;
    int nrow = 0, ncol = 0;
    ASSERT_EQ(sqlite3_get_table(db, "PRAGMA integrity_check", &rows, &nrow, &ncol, nullptr),
              SQLITE_OK);
    EXPECT_STREQ(rows[ncol], "ok");
    sqlite3_free_table(rows);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFault,
    ::testing::Values(
        FaultCase{"RandomBytes",
                  [](const std::string& p) { platform_test::writeText(p, noise(8192)); }, false,
                  true, true, "moved aside"},
        FaultCase{"TruncatedFile",
                  [](const std::string& p) {
                      writeEarlierProgress(p);
                      std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
                  },
                  false, true, true, "moved aside"},
        FaultCase{"FlippedPage",
                  [](const std::string& p) {
                      writeEarlierProgress(p);
                      overwrite(p, 4096, noise(4096));  // the second page
                  },
                  false, true, true, "moved aside"},
        FaultCase{"WrongSchema",
                  [](const std::string& p) {
                      sqlite3* db = nullptr;
                      sqlite3_open(p.c_str(), &db);
                      sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2)",
                                   nullptr, nullptr, nullptr);
                      sqlite3_close(db);
                  },
                  false, true, true, "moved aside"},
        FaultCase{"DiskFullWhileWriting",
                  [](const std::string& p) { writeEarlierProgress(p, reliability::kFaultyVfs); },
                  true, true, false, "kept in memory until it can be written", true}),
    [](const auto& row) { return std::string(row.param.name); });

// A folder the game may not write (a real one: as root, the store is opened by
// a child process that gives up root first). The earlier progress shows, the
// new progress lives for the run with one line, and the file is untouched.
TEST(StoreFault, AReadOnlyFolderIsStillReadAndNewProgressStaysInMemory) {
    TempDir dir;
    const std::string path = dir / "store.sqlite";
    writeEarlierProgress(path);
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && setuid(65534) != 0) _exit(10);
        LogRecorder logs;
        auto store = platform::openSqliteStore(path);
        int failures = 0;
        failures += store->getInt("level_1_lock", 1) != 0;
        failures += store->getInt("countHints", 0) != 3;
        store->setInt("countHints", 5);
        store->setInt("level_2_lock", 0);
        failures += store->getInt("countHints", 0) != 5;
        failures += logs.count("new progress is kept in memory") != 1;
        failures += logs.count("store: saved") != 0;
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto next = platform::openSqliteStore(path);
    EXPECT_EQ(next->getInt("countHints", 0), 3);
    EXPECT_FALSE(next->hasKey("level_2_lock"));
}

}  // namespace
