// Picture decoding and PNG writing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/image/Image.h"
#include "platform/log/Log.h"

namespace {

// Red grows to the right and green downwards, so a swapped axis or flipped picture changes the
// pixels. The left half is opaque and the right half has alpha 100. Both sides must be at least 2,
// since the ramps divide by w - 1 and h - 1.
platform::Image gradient(int w, int h) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 255 / (w - 1));
            p[1] = std::uint8_t(y * 255 / (h - 1));
            p[2] = 128;
            p[3] = std::uint8_t(x < w / 2 ? 255 : 100);
        }
    return img;
}

// A file that cannot be opened gives an empty vector and no error, so a missing file shows up
// later as a failed decode.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Encodes in memory at quality 95. The surface borrows the image's pixels without copying them, so
// the image must outlive it.
std::vector<std::uint8_t> jpegOf(const platform::Image& img) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.width,
                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint8_t> out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    IMG_SaveJPG_RW(s, rw, 0, 95);
    // The stream position after saving is the length of the JPEG, so it is read before the stream
    // is closed. The buffer starts at 1 MiB, and a larger picture would not fit.
    out.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Collects log lines while a test runs. The sink holds a pointer to this fixture, so TearDown must
// unset it before the fixture is destroyed.
class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override { platform::setLogSink({}); }
    std::vector<std::string> lines;
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    platform::Image img = gradient(37, 21);  // odd sizes: no row padding may creep in
    std::string path = ::testing::TempDir() + "render_roundtrip.png";
    ASSERT_TRUE(platform::savePng(img, path));
    auto decoded = platform::decodeImage(readFile(path));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 21);
    EXPECT_EQ(decoded->rgba, img.rgba);
    std::remove(path.c_str());
}

TEST_F(ImageTest, JpegDecodesCloseToTheOriginalTopRowFirst) {
    platform::Image img = gradient(64, 48);
    auto decoded = platform::decodeImage(jpegOf(img));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 64);
    ASSERT_EQ(decoded->height, 48);
    // One probe near each corner. Green is 10 at row 2 and 244 at row 45, so an upside-down
    // picture misses by far more than the tolerance of 16 left for JPEG loss.
    for (auto [x, y] : {std::pair{2, 2}, {60, 2}, {2, 45}, {60, 45}}) {
        const std::uint8_t* a = img.pixel(x, y);
        const std::uint8_t* b = decoded->pixel(x, y);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 16) << x << "," << y;
        EXPECT_EQ(b[3], 255);  // JPEG has no alpha: opaque
    }
}

TEST_F(ImageTest, BadBytesGiveNothingAndALogLine) {
    platform::Image img = gradient(16, 16);
    std::string path = ::testing::TempDir() + "render_bad.png";
    ASSERT_TRUE(platform::savePng(img, path));
    std::vector<std::uint8_t> png = readFile(path);
    std::remove(path.c_str());
    // Half of a valid file keeps a correct header, so the decoder fails only once it is into the
    // content. The last row keeps just the 8-byte PNG signature.
    std::vector<std::uint8_t> truncatedPng(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> bmpLike = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"garbage", {0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 1, 2, 3, 4, 5, 6}},
        {"truncated png", truncatedPng},
        {"other format", bmpLike},
        {"png header only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
    };
    for (const auto& [name, bytes] : cases) {
        // Cleared for each row, or the line logged by an earlier failure would satisfy the check
        // below.
        lines.clear();
        EXPECT_FALSE(platform::decodeImage(bytes)) << name;
        EXPECT_FALSE(lines.empty()) << name;
    }
}

TEST_F(ImageTest, SavingFailsCleanly) {
    EXPECT_FALSE(platform::savePng(platform::Image{}, ::testing::TempDir() + "render_x.png"));
    EXPECT_FALSE(platform::savePng(gradient(4, 4), "/nonexistent-dir/render_x.png"));
    // One line for the picture without pixels and one for the folder that does not exist: each
    // failed save logs exactly once.
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
