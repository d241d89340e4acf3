// The game binary as QA and CI drive it: exit statuses and messages of the
// automation interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/DataFolderLock.h"
#include "tests/support/app_run_game.h"

namespace {

using Outcome = testsupport::GameRun;

Outcome run(const std::string& args) {
    return testsupport::runGameBinary(args);
}

class GameBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name give each test a folder of its own; tests running
        // side by side on one folder would be refused by the game's folder lock.
        dir_ = std::filesystem::temp_directory_path() /
               ("ho_binary_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the path is returned. Each call overwrites the same file: one test can use several scripts
    // only one run after the other.
    std::string script(const std::string& text) {
        auto path = dir_ / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }
    std::string common() { return "--headless --data-dir " + dir_.string(); }

    std::filesystem::path dir_;
};

TEST_F(GameBinary, HeadlessRunEndsAfterTheFramesAsked) {
    Outcome r = run(common() + " --frames 120");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "log.txt"));
}

TEST_F(GameBinary, BadInputExitsWithStatusTwo) {
    struct Case {
        std::string args, message;
    };
    const std::vector<Case> cases = {
        {"--frobnicate", "unknown option: --frobnicate"},
        {"--level 500", "bad value for --level: 500"},
        {"--scene nowhere --frames 1", "scene not found: nowhere"},
        {"--script " + script("wait 1\nfly away\n") + " --frames 1", "line 2: unknown step: fly"},
        {"--script /nonexistent/script.txt --frames 1", "script not found"},
    };
    for (const auto& c : cases) {
        Outcome r = run(common() + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(GameBinary, ScriptQuitsAndReportsAMissingObject) {
    // No frame limit is given here, so it is the script's quit step that has to end the run.
    Outcome quits = run(common() + " --script " + script("wait 0.5\nback\nquit\n"));
    EXPECT_EQ(quits.status, 0) << quits.output;

    // The script itself is well formed and its fault shows only while it runs, so the status is 1
    // and not the 2 of bad input.
    Outcome missing = run(common() + " --frames 30 --script " + script("tap NoSuchButton\n"));
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("no active object to tap: NoSuchButton"), std::string::npos)
        << missing.output;
}

}  // namespace

namespace {

TEST_F(GameBinary, ScriptTapsReachButtonsThroughTheInputPath) {
    Outcome r = run(common() + " --scene demo --script " +
                    script("wait 0.2\ntap PlayButton\nwait 0.1\nquit\n"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("demo button clicked"), std::string::npos) << r.output;
}

}  // namespace

namespace {

TEST_F(GameBinary, AutoplayTapsAskedItemsAfterItsMisses) {
    // The start menu copies the shipped levels into the fresh data folder.
    Outcome menu = run(common() + " --frames 30");
    // Asserted, because the level run below depends on the files this run leaves in the folder.
    ASSERT_EQ(menu.status, 0) << menu.output;
    Outcome r = run(common() + " --level 1 --autoplay --autoplay-misses 1 --seconds 8");
    ASSERT_EQ(r.status, 0) << r.output;
    auto miss = r.output.find("autoplay: tap beside the items");
    auto find = r.output.find("autoplay: tap item_1_");
    ASSERT_NE(miss, std::string::npos) << r.output;
    ASSERT_NE(find, std::string::npos) << r.output;
    // Each find gives the first place its text occurs in the output, so comparing the two offsets
    // compares the order of the first miss and the first hit.
    EXPECT_LT(miss, find);
}

}  // namespace

namespace {

// Gives an empty string when the file cannot be opened, so a caller can poll for a log that does
// not exist yet.
std::string textOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two copies on one folder would each keep their own idea of the store and
// overwrite each other's progress: the second is refused before it reads or
// writes anything there.
TEST_F(GameBinary, ASecondCopyOnTheSameDataFolderIsRefusedWithStatusTwo) {
    // Started with popen because run() returns only when its game has ended. With --realtime the 6
    // seconds are meant to pass on the wall clock, which leaves the second copy time to start and
    // be refused while the first still holds the folder.
    const std::string binary = std::string(HO_TEST_BINARY_DIR) + "/hidden_objects";
    FILE* first = popen((binary + " " + common() + " --realtime --seconds 6 2>&1").c_str(), "r");
    ASSERT_NE(first, nullptr);
    // The first copy logs its first scene once it holds the folder.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline keeps a first copy that never logs from hanging the test; the checks below then
    // report it.
    while (textOf(dir_ / "log.txt").find("RUN ") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string logBefore = textOf(dir_ / "log.txt");

    Outcome second = run(common() + " --frames 1");
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find("another copy of the game is running on the data folder"),
              std::string::npos)
        << second.output;
    // Another folder is another player: it runs.
    EXPECT_EQ(run("--headless --frames 1 --data-dir " + (dir_ / "other").string()).status, 0);

    // Read to the end before pclose: the end comes when the first copy exits, and emptying the
    // pipe keeps that copy from blocking on a full one.
    std::string firstOutput;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, first)) firstOutput += buf;
    // pclose gives a raw wait status, in which the exit code must be unpacked with the WIFEXITED
    // and WEXITSTATUS macros.
    const int raw = pclose(first);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << firstOutput;
    // The refused copy wrote nothing to the first one's log.
    EXPECT_EQ(textOf(dir_ / "log.txt").find("another copy"), std::string::npos);
    // The log may have grown meanwhile but must not be shorter, as it would be if the refused copy
    // had started it afresh.
    EXPECT_GE(textOf(dir_ / "log.txt").size(), logBefore.size());

    // Once the first has gone, the folder is free again.
    EXPECT_EQ(run(common() + " --frames 1").status, 0);
}

// Both locks are taken in one process, so the lock has to tell holders apart and not only
// processes. The inner scope ends the first holder, after which the same folder can be locked
// again.
TEST(DataFolderLock, IsHeldByOneHolderAtATime) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ho_lock_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        app::DataFolderLock a(dir.string());
        ASSERT_TRUE(a.held()) << a.problem();
        app::DataFolderLock b(dir.string());
        EXPECT_FALSE(b.held());
        EXPECT_NE(b.problem().find("another copy"), std::string::npos);
    }
    app::DataFolderLock again(dir.string());
    EXPECT_TRUE(again.held());
    // The parent folder is missing too. The lock does not create folders, and it reports this in
    // other words than a folder already in use.
    app::DataFolderLock missing((dir / "no" / "such").string());
    EXPECT_FALSE(missing.held());
    EXPECT_NE(missing.problem().find("cannot open the lock file"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
