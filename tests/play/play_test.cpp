// The game binary in a real window on a private X server, driven by a script
// as QA drives it: what reaches the screen is checked by pixel probes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/Image.h"
#include "tests/support/app_run_game.h"
#include "tests/support/render_Xvfb.h"

namespace {

[[maybe_unused]] const auto* xvfb =
    ::testing::AddGlobalTestEnvironment(new testsupport::XvfbEnvironment);

struct Rgb {
    int r, g, b;
};

Rgb at(const platform::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}

bool near(Rgb a, Rgb b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixels much brighter than the background: glyphs of white text.
int brightPixels(const platform::Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgb c = at(img, x, y);
            n += c.r > 180 && c.g > 180 && c.b > 180;
        }
    }
    return n;
}

TEST(PlayWindow, DemoSceneDrawsTheWorldTheUiAndEveryScript) {
    auto dir = std::filesystem::temp_directory_path() / ("ho_play_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto shot = dir / "demo.png";
    {
        std::ofstream script(dir / "script.txt");
        // The button stops the erase animation, so the picture then shows whole.
        script << "wait 0.3\ntap PlayButton\nwait 0.3\nscreenshot " << shot.string() << "\nquit\n";
    }
    testsupport::GameRun run = testsupport::runGameBinary(
        "--scene demo --data-dir " + dir.string() + " --script " + (dir / "script.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("demo button clicked"), std::string::npos) << run.output;

    auto bytes = std::ifstream(shot, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(bytes)), {});
    auto img = platform::decodeImage(png);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 1280);
    ASSERT_EQ(img->height, 720);

    EXPECT_TRUE(near(at(*img, 5, 5), {26, 51, 82})) << "camera background";
    EXPECT_TRUE(near(at(*img, 860, 580), {242, 140, 51})) << "first world disc";
    EXPECT_TRUE(near(at(*img, 1020, 190), {242, 191, 64})) << "picture at erase size 1";
    EXPECT_TRUE(near(at(*img, 1020, 340), {26, 51, 82})) << "outside the picture";

    // One line per script: English, Russian, Japanese, Korean, Chinese.
    const int centres[] = {60, 130, 200, 270, 340};
    for (int c : centres) {
        EXPECT_GT(brightPixels(*img, 30, c - 28, 500, c + 28), 300) << "text line at y " << c;
        EXPECT_EQ(brightPixels(*img, 720, c - 10, 760, c + 10), 0) << "right of line " << c;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
