/*
 * Checks how Settings::load builds its result in three layers: built-in values, then a defaults
 * file, then an override file, where a later layer replaces only the fields it names. Bad input
 * never stops loading in these tests; the field or the file is skipped and logged. The fixture
 * writes the defaults file afresh for each test, and a test adds the override it needs before
 * calling load. Log lines are also checked for secrets that must not appear in them.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/settings/Settings.h"
#include "tests/platform/PlatformTestSupport.h"

using platform::Settings;
using platform_test::LogRecorder;
using platform_test::TempDir;
using platform_test::writeText;

namespace {

// Without HO_RESOURCES the path is relative to the working directory, so the test then has to run
// from the folder that holds resources.
std::string shippedDefaults() {
    const char* root = std::getenv("HO_RESOURCES");
    return std::string(root ? root : "resources") + "/settings.json";
}

TEST(Settings, TheShippedFileHoldsEveryFieldWithTheBuiltInValues) {
    LogRecorder logs;
    EXPECT_EQ(Settings::load(shippedDefaults(), ""), Settings{});
    EXPECT_TRUE(logs.lines().empty());
    const auto file = nlohmann::json::parse(platform_test::readText(shippedDefaults()));
    const nlohmann::json builtIn = Settings{};
    // The comparison above cannot notice a field missing from the shipped file, because load fills
    // it with the same built-in value. Looking up each key in the raw file does.
    for (const auto& [key, value] : builtIn.items()) EXPECT_TRUE(file.contains(key)) << key;
}

class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        writeText(defaults, R"({"levelServerUrl": "https://levels.example.org/",
                               "archivePassphrase": "default-secret"})");
    }
    TempDir dir;
    std::string defaults = dir / "settings.json";
    // Only a path: no file exists here until a test writes one.
    std::string override_ = dir / "override.json";
};

TEST_F(SettingsFiles, TheOverrideReplacesOnlyTheFieldsItNames) {
    writeText(override_, R"({"consentServerUrl": "http://127.0.0.1:9000/",
                            "reserveTestMode": true, "wifiOverride": "off"})");
    const Settings s = Settings::load(defaults, override_);
    // Starts from the built-in values, so a field that changes without being named in either file
    // fails the comparison.
    Settings expected;
    expected.levelServerUrl = "https://levels.example.org/";
    expected.archivePassphrase = "default-secret";
    expected.consentServerUrl = "http://127.0.0.1:9000/";
    expected.reserveTestMode = true;
    expected.wifiOverride = "off";
    EXPECT_EQ(s, expected);
}

TEST_F(SettingsFiles, UnknownAndWrongTypedFieldsAreLoggedByNameAndSkipped) {
    // levelServerURL differs from the real field only in case and counts as unknown. The bad
    // fields do not discard the file: storeAppId beside them still takes effect.
    writeText(override_, R"({"levelServerURL": "typo", "reserveTestMode": "yes",
                            "storeAppId": "org.example.other"})");
    LogRecorder logs;
    const Settings s = Settings::load(defaults, override_);
    EXPECT_EQ(s.levelServerUrl, "https://levels.example.org/");
    EXPECT_FALSE(s.reserveTestMode);
    EXPECT_EQ(s.storeAppId, "org.example.other");
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_TRUE(logs.contains("unknown field levelServerURL"));
    EXPECT_TRUE(logs.contains("field reserveTestMode"));
}

TEST_F(SettingsFiles, ABrokenOrMissingOverrideKeepsTheDefaultsAndLeaksNoSecret) {
    // The first text breaks off after a comma. The last is valid JSON, made too long only by
    // trailing spaces, so its size alone must cause the refusal.
    const std::vector<std::string> broken = {
        R"({"archivePassphrase": "s3cret-value",)",
        "[1, 2]",
        "",
        // Deep nesting is refused before it is built, however short the file.
        R"({"archivePassphrase": "s3cret-value", "x": )" + std::string(100000, '['),
        // Beyond the size limit a file is not read at all.
        R"({"archivePassphrase": "s3cret-value"})" +
            std::string(platform::kMaxSettingsFileBytes, ' '),
    };
    for (const std::string& text : broken) {
        writeText(override_, text);
        // A new recorder for each text, so the count of one line is per file. Failure messages
        // show 60 characters because some texts run past 100,000 bytes.
        LogRecorder logs;
        const Settings s = Settings::load(defaults, override_);
        EXPECT_EQ(s.archivePassphrase, "default-secret") << text.substr(0, 60);
        EXPECT_EQ(s.levelServerUrl, "https://levels.example.org/") << text.substr(0, 60);
        ASSERT_EQ(logs.lines().size(), 1u) << text.substr(0, 60);
        EXPECT_EQ(logs.lines()[0].find("s3cret"), std::string::npos);
        EXPECT_EQ(logs.lines()[0].find("default-secret"), std::string::npos);
    }
    LogRecorder logs;
    EXPECT_EQ(Settings::load(defaults, dir / "nope.json").levelServerUrl,
              "https://levels.example.org/");
    EXPECT_EQ(logs.lines().size(), 1u);
}

// The override still applies on top of the built-in values; the single log line is for the absent
// defaults file.
TEST_F(SettingsFiles, AMissingDefaultsFileLeavesTheBuiltInValues) {
    writeText(override_, R"({"storeAppId": "org.example.other"})");
    LogRecorder logs;
    Settings expected;
    expected.storeAppId = "org.example.other";
    EXPECT_EQ(Settings::load(dir / "none.json", override_), expected);
    EXPECT_EQ(logs.lines().size(), 1u);
}

// The type is right here and the value is not, so this goes through a check on the value, separate
// from the wrong-type case above.
TEST_F(SettingsFiles, AnUnknownWifiOverrideFallsBackToAuto) {
    writeText(override_, R"({"wifiOverride": "sometimes"})");
    LogRecorder logs;
    EXPECT_EQ(Settings::load(defaults, override_).wifiOverride, "auto");
    EXPECT_TRUE(logs.contains("wifiOverride"));
}

}  // namespace
