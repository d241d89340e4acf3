/*
 * Checks two text parsers, one for the command line and one for automation scripts, without
 * starting the game. Each returns a result that holds either the parsed value or an error text,
 * and the tests look at both sides. One test per parser feeds it good input and compares the
 * fields; another walks a table of bad input and expects no value. Script errors are compared word
 * for word, since they carry the line number, while for the command line it is enough that some
 * error is given.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto r = app::parseCommandLine({"--headless", "--data-dir",   "/tmp/d",
                                    "--settings", "s.json",       "--scene",
                                    "level",      "--level",      "7",
                                    "--frames",   "120",          "--seconds",
                                    "2.5",        "--screenshot", "a.png",
                                    "--log",      "l.txt",        "--script",
                                    "x.txt",      "--autoplay",   "--autoplay-misses",
                                    "3"});
    // Stops the test here on failure, because the next line dereferences the optional.
    ASSERT_TRUE(r.options) << r.error;
    const app::Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.scene, "level");
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.scriptFile, "x.txt");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.autoplayMisses, 3);
}

TEST(CommandLine, RejectsBadInput) {
    // The range ends are probed from outside, with 0 and 121. "7x" shows that a number with
    // anything after it is refused, and the last case that an empty value is as bad as a missing
    // one.
    const std::vector<std::vector<std::string>> cases = {
        {"--fullscreen"},  // unknown option
        {"--level"},       // missing value
        {"--level", "0"},  // outside 1..120
        {"--level", "121"},    {"--level", "7x"},  {"--frames", "-3"},
        {"--seconds", "soon"}, {"--data-dir", ""},
    };
    for (const auto& args : cases) {
        auto r = app::parseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

TEST(Script, ParsesEveryStep) {
    auto r = app::parseScript(
        "# comment\n\nwait 1.5\ntap Canvas (2)\ntap-at 640 360\nback\nscreenshot out.png\nquit\n"
        "wait-for 4 level_item(Clone)\n");
    ASSERT_TRUE(r.steps) << r.error;
    const auto& s = *r.steps;
    // Nine lines give seven steps: the comment and the blank line yield none.
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[6].kind, app::ScriptStep::Kind::WaitFor);
    EXPECT_DOUBLE_EQ(s[6].seconds, 4);
    EXPECT_EQ(s[6].text, "level_item(Clone)");
    EXPECT_EQ(s[0].kind, app::ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
    EXPECT_EQ(s[1].kind, app::ScriptStep::Kind::Tap);
    // A name is the whole rest of the line, so spaces and brackets in object names need no
    // quoting.
    EXPECT_EQ(s[1].text, "Canvas (2)");
    EXPECT_EQ(s[2].kind, app::ScriptStep::Kind::TapAt);
    EXPECT_FLOAT_EQ(s[2].x, 640);
    EXPECT_FLOAT_EQ(s[2].y, 360);
    EXPECT_EQ(s[3].kind, app::ScriptStep::Kind::Back);
    EXPECT_EQ(s[4].text, "out.png");
    EXPECT_EQ(s[5].kind, app::ScriptStep::Kind::Quit);
    EXPECT_EQ(s[5].line, 8);
}

TEST(Script, NamesTheBadLine) {
    // Apart from the unknown step and the bare tap, these messages end with the offending line
    // itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 1\njump\n", "line 2: unknown step: jump"},
        {"wait\n", "line 1: wait needs seconds (0 to 3600): wait"},
        {"wait -1\n", "line 1: wait needs seconds (0 to 3600): wait -1"},
        {"tap-at 10\n", "line 1: tap-at needs X Y: tap-at 10"},
        {"tap-at 1 2 3\n", "line 1: tap-at needs X Y: tap-at 1 2 3"},
        {"tap\n", "line 1: tap needs an object name"},
        {"quit now\n", "line 1: quit takes nothing: quit now"},
        {"wait-for 3\n", "line 1: wait-for needs seconds and a name: wait-for 3"},
        {"wait-for soon btn\n", "line 1: wait-for needs seconds and a name: wait-for soon btn"},
    };
    for (const auto& [text, error] : cases) {
        auto r = app::parseScript(text);
        EXPECT_FALSE(r.steps) << text;
        EXPECT_EQ(r.error, error);
    }
}

}  // namespace
