// Each fuzz target of the fuzzing tree (scripts/fuzz builds it; scripts/test
// does so before the suite) runs for a few seconds on its seeds and every kept
// regression input, so a reader that crashes, leaks or hangs again shows here.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/PlatformTestSupport.h"

namespace {

constexpr int kSeconds = 3;

class FuzzTarget : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzTarget, RunsBrieflyWithoutAFinding) {
    const std::string name = GetParam();
    const std::string tree = std::string(HO_TEST_SOURCE_DIR) + "/build/fuzz";
    const std::string binary = tree + "/fuzz/fuzz_" + name;
    ASSERT_TRUE(std::filesystem::exists(binary))
        << binary << " is missing: run scripts/fuzz --build";
    platform_test::TempDir work;
    const std::string cmd = binary + " -max_total_time=" + std::to_string(kSeconds) +
                            " -timeout=10 -rss_limit_mb=2048 -artifact_prefix=" + work.path() +
                            "/ " + work.path() + " " + tree + "/seeds/" + name + " " +
                            HO_TEST_SOURCE_DIR + "/fuzz/regressions/" + name + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) {
        output += buf.data();
        if (output.size() > 200000) output.erase(0, 100000);  // keep the end
    }
    const int raw = pclose(p);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        << output.substr(output.size() > 6000 ? output.size() - 6000 : 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzTarget,
                         ::testing::Values("zip", "level_description", "picture", "settings",
                                           "script", "fill_answer", "consent_answer"),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
