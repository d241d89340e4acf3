// The game binary as QA and CI drive it: exit statuses and messages of the
// automation interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/app_run_game.h"

namespace {

using Outcome = testsupport::GameRun;

Outcome run(const std::string& args) {
    return testsupport::runGameBinary(args);
}

class GameBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep runs side by side, and the tests within one run,
        // out of each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("ho_binary_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string script(const std::string& text) {
        // There is one script file per test: a second call overwrites the first, so the run that
        // reads it must be over by then. The stream is a temporary, closed and flushed at the end
        // of its statement, before the path is handed out.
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
    // Where --frames 1 is given, a run that accepted its input after all would still end after one
    // frame. Status 2 covers malformed options as well as scenes and scripts that can't be found.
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
    // No frame limit is given here: the quit step is what ends the run.
    Outcome quits = run(common() + " --script " + script("wait 0.5\nback\nquit\n"));
    EXPECT_EQ(quits.status, 0) << quits.output;

    // This script parses and fails only when the tap finds no target. That gives status 1, where a
    // script that can't be parsed gives 2.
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
    // The button's message shows that the tap was delivered; status 0 alone would only show that
    // the script ran through.
    EXPECT_NE(r.output.find("demo button clicked"), std::string::npos) << r.output;
}

}  // namespace

namespace {

TEST_F(GameBinary, AutoplayTapsAskedItemsAfterItsMisses) {
    // The start menu copies the shipped levels into the fresh data folder.
    Outcome menu = run(common() + " --frames 30");
    // The next run needs the levels this one leaves in the shared folder, so there is no point in
    // going on if it failed.
    ASSERT_EQ(menu.status, 0) << menu.output;
    Outcome r = run(common() + " --level 1 --autoplay --autoplay-misses 1 --seconds 8");
    ASSERT_EQ(r.status, 0) << r.output;
    // Each search gives the first occurrence, so the comparison below sets the first miss against
    // the first item tapped.
    auto miss = r.output.find("autoplay: tap beside the items");
    auto find = r.output.find("autoplay: tap item_1_");
    ASSERT_NE(miss, std::string::npos) << r.output;
    ASSERT_NE(find, std::string::npos) << r.output;
    EXPECT_LT(miss, find);
}

}  // namespace
