// The log file: appended across runs, and bounded to the current file plus
// one previous one however much is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platform_test::readText;
using platform_test::TempDir;

class LogFile : public ::testing::Test {
  protected:
    void SetUp() override { platform::setLogToStderr(false); }
    // Runs before the members are destroyed, so the log is reset while the folder of dir still
    // exists. Both settings are process-wide and would otherwise carry over into later tests.
    void TearDown() override {
        platform::setLogFile("");
        platform::setLogToStderr(true);
    }
    std::uintmax_t size(const std::string& file) {
        std::error_code ec;
        const auto n = std::filesystem::file_size(file, ec);
        // A missing file counts as 0 bytes, so an upper bound on the size does not prove that the
        // file exists.
        return ec ? 0 : n;
    }
    TempDir dir;
    // Declared after dir because its initialiser uses it.
    const std::string path = dir / "log.txt";
};

TEST_F(LogFile, EveryRunAppendsToTheSameFile) {
    ASSERT_TRUE(platform::setLogFile(path));
    platform::log("first run");
    platform::setLogFile("");
    ASSERT_TRUE(platform::setLogFile(path));
    platform::log("second run");
    platform::setLogFile("");
    EXPECT_EQ(readText(path), "first run\nsecond run\n");
    EXPECT_FALSE(std::filesystem::exists(platform::previousLogFile(path)));
}

TEST_F(LogFile, KeepsTheCurrentAndOnePreviousFileWithinTheLimit) {
    constexpr std::size_t kLimit = 1000;
    ASSERT_TRUE(platform::setLogFile(path, kLimit));
    const std::string line(99, 'x');  // 100 bytes with its newline
    for (int i = 0; i < 95; ++i) platform::log(line);
    platform::log("last line");
    platform::setLogFile("");

    const std::string previous = platform::previousLogFile(path);
    EXPECT_LE(size(path), kLimit);
    EXPECT_LE(size(previous), kLimit);
    EXPECT_EQ(size(previous), kLimit);  // ten whole lines, then turned over
    EXPECT_EQ(readText(path).substr(readText(path).size() - 10), "last line\n");
    // Nothing but the two files.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files += !!e.is_regular_file();
    EXPECT_EQ(files, 2);
}

// The old file moves aside whole, so the previous file can exceed a limit that is smaller than the
// one it was written under.
TEST_F(LogFile, AFileLeftFullIsTurnedOverWhenTheRunStarts) {
    platform_test::writeText(path, std::string(2000, 'o'));
    ASSERT_TRUE(platform::setLogFile(path, 1000));
    platform::log("new run");
    platform::setLogFile("");
    EXPECT_EQ(readText(path), "new run\n");
    EXPECT_EQ(size(platform::previousLogFile(path)), 2000u);
}

TEST_F(LogFile, ALineLongerThanAFileIsCutToFit) {
    ASSERT_TRUE(platform::setLogFile(path, 100));
    platform::log(std::string(500, 'y'));
    platform::setLogFile("");
    // The line would take 501 bytes with its newline; the file ends at exactly the limit.
    EXPECT_EQ(size(path), 100u);
}

}  // namespace
