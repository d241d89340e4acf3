// The game killed at random moments while it plays a level by itself: every
// value it logged as saved is in the store afterwards, and the store file is
// sound. Half the kills fall at any moment, half among the writes of a win.
// Several lanes run at once; each lane keeps one data folder, so every run
// also starts on the store the previous kill left behind.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/PlatformTestSupport.h"

extern char** environ;

namespace {

using platform_test::TempDir;

constexpr int kLanes = 6;
constexpr int kRunsPerLane = 5;
// The autoplayed level is won about 3 s after the start in the sanitizer
// build (later under load); the kills fall before and after that.
constexpr int kLatestKillMs = 4000;

// "store: saved KEY = VALUE" lines of a log, the last value per key.
std::map<std::string, std::string> savedValues(const std::string& log) {
    std::map<std::string, std::string> saved;
    std::istringstream in(log);
    const std::string prefix = "store: saved ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        const auto eq = line.find(" = ", prefix.size());
        if (eq == std::string::npos) continue;
        saved[line.substr(prefix.size(), eq - prefix.size())] = line.substr(eq + 3);
    }
    return saved;
}

struct StoreContents {
    bool sound = false;
    std::map<std::string, std::string> values;
};

StoreContents readStore(const std::string& path) {
    StoreContents out;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        out.sound =
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

struct Tally {
    std::atomic<int> runs{0}, kills{0}, killsAfterWin{0}, checked{0}, lost{0}, unsound{0};
};

void lane(int seed, const std::string& dataDir, Tally& tally) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> killAt(100, kLatestKillMs);
    std::uniform_int_distribution<int> afterSave(0, 20000);  // microseconds
    const char* binDir = std::getenv("HO_BINARY_DIR");
    const std::string binary = std::string(binDir ? binDir : ".") + "/hidden_objects";
    // The start menu copies the shipped levels into the fresh data folder.
    const std::string unpack =
        binary + " --headless --frames 10 --data-dir " + dataDir + " >/dev/null 2>&1";
    if (std::system(unpack.c_str()) != 0) {
        ADD_FAILURE() << "cannot prepare " << dataDir;
        return;
    }
    for (int run = 0; run < kRunsPerLane; ++run) {
        const std::string log = dataDir + "/run.log";
        std::remove(log.c_str());
        std::vector<std::string> args{
            binary, "--headless", "--data-dir", dataDir, "--scene", "level", "--level",
            "1",    "--autoplay", "--seconds",  "60",    "--log",   log};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << binary;
            return;
        }
        ++tally.runs;
        if (run % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAt(rng)));
        } else {
            // Right inside the writes of the win: a few milliseconds after the
            // first value is logged as saved, while the others are being saved.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < deadline &&
                   platform_test::readText(log).find("store: saved") == std::string::npos)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::this_thread::sleep_for(std::chrono::microseconds(afterSave(rng)));
        }
        if (kill(pid, SIGKILL) == 0) ++tally.kills;
        int status = 0;
        waitpid(pid, &status, 0);

        const auto saved = savedValues(platform_test::readText(log));
        if (saved.count("level_2_lock")) ++tally.killsAfterWin;
        const StoreContents store = readStore(dataDir + "/store.sqlite");
        if (!store.sound) ++tally.unsound;
        for (const auto& [key, value] : saved) {
            ++tally.checked;
            const auto found = store.values.find(key);
            if (found == store.values.end() || found->second != value) {
                ++tally.lost;
                ADD_FAILURE() << "run " << run << " of lane " << seed << ": " << key << " = "
                              << value << " was logged as saved but the store has "
                              << (found == store.values.end() ? "nothing" : found->second);
            }
        }
    }
}

TEST(KillTest, EveryValueLoggedAsSavedSurvivesASigkill) {
    std::vector<TempDir> dirs(kLanes);
    Tally tally;
    std::vector<std::thread> lanes;
    for (int i = 0; i < kLanes; ++i)
        lanes.emplace_back(lane, 1000 + i, dirs[i].path(), std::ref(tally));
    for (auto& t : lanes) t.join();
    std::printf(
        "kill test: %d runs, %d killed, %d killed after a logged win, %d saved values "
        "checked, %d lost, %d unsound stores\n",
        tally.runs.load(), tally.kills.load(), tally.killsAfterWin.load(), tally.checked.load(),
        tally.lost.load(), tally.unsound.load());
    EXPECT_EQ(tally.runs.load(), kLanes * kRunsPerLane);
    EXPECT_EQ(tally.lost.load(), 0);
    EXPECT_EQ(tally.unsound.load(), 0);
    // Some kills must come after a win, or nothing was written to lose.
    EXPECT_GT(tally.killsAfterWin.load(), 0);
}

}  // namespace
