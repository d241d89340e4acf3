// The figures of where the set shows bare, and the panel pictures of thin and pale
// things.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/image/Image.h"
#include "tools/content/Bare.h"
#include "tools/content/Levels.h"
#include "tools/content/Panel.h"

namespace {

constexpr int W = content::kPictureWidth, H = content::kPictureHeight;
constexpr int kCell = content::kBareBlock * content::kBareCell;  // picture pixels

// A picture's classes: things everywhere but the listed cells (x0, y0, x1, y1 in cells,
// inclusive), which show bare set.
content::BareFigures figuresWithBare(const std::vector<std::array<int, 4>>& patches,
                                     content::Shows fill = content::Shows::Set) {
    std::vector<content::Shows> shows(std::size_t(W) * H, content::Shows::Thing);
    for (const auto& p : patches)
        for (int y = p[1] * kCell; y < (p[3] + 1) * kCell && y < H; ++y)
            for (int x = p[0] * kCell; x < (p[2] + 1) * kCell && x < W; ++x)
                shows[std::size_t(y) * W + x] = fill;
    return content::bareFigures(content::bareMap(shows, W, H));
}

TEST(BareSet, MeasuresTheWholeFrameItsUpperHalfAndTheLargestPatch) {
    const int cols = W / kCell, rows = H / kCell, cells = cols * rows;
    struct Case {
        const char* name;
        std::vector<std::array<int, 4>> patches;
        double whole, upper, largest;
    };
    const Case cases[] = {
        {"a loaded frame", {}, 0, 0, 0},
        {"a bare wall over the top half", {{0, 0, cols - 1, rows / 2 - 1}}, 0.5, 1.0, 0.5},
        {"two bare corners of four cells each, apart",
         {{0, 0, 1, 1}, {cols - 2, rows - 2, cols - 1, rows - 1}},
         8.0 / cells,
         4.0 / (cols * (rows / 2)),
         4.0 / cells},
        {"two patches that touch at a corner only stay two",
         {{0, 0, 0, 0}, {1, 1, 1, 1}},
         2.0 / cells,
         2.0 / (cols * (rows / 2)),
         1.0 / cells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const content::BareFigures f = figuresWithBare(c.patches);
        EXPECT_NEAR(f.whole, c.whole, 1e-9);
        EXPECT_NEAR(f.upper, c.upper, 1e-9);
        EXPECT_NEAR(f.largest, c.largest, 1e-9);
    }
}

TEST(BareSet, SkyIsNoBareSetAndASmallThingLoadsItsCell) {
    // Sky over the top half is not set (the outdoor places' sky is judged by eye).
    EXPECT_EQ(
        figuresWithBare({{0, 0, W / kCell - 1, H / kCell / 2 - 1}}, content::Shows::Sky).whole,
        0.0);
    // One cell of set with a thing of 14 x 14 pixels on it is loaded.
    std::vector<content::Shows> shows(std::size_t(W) * H, content::Shows::Thing);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            shows[std::size_t(y) * W + x] =
                (x < 14 && y < 14) ? content::Shows::Thing : content::Shows::Set;
    EXPECT_EQ(content::bareFigures(content::bareMap(shows, W, H)).whole, 0.0);
}

// An item alone on transparency: a w x h bar turned by `angle`, in colour rgb with alpha a.
platform::Image bar(int w, int h, double angle, std::uint8_t grey, std::uint8_t alpha) {
    platform::Image img;
    img.width = img.height = 240;
    img.rgba.assign(std::size_t(240) * 240 * 4, 0);
    const double c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x) {
            const double dx = x - 120, dy = y - 120;
            if (std::abs(c * dx + s * dy) <= w / 2.0 && std::abs(-s * dx + c * dy) <= h / 2.0) {
                std::uint8_t* p = &img.rgba[(std::size_t(y) * 240 + x) * 4];
                p[0] = p[1] = p[2] = grey;
                p[3] = alpha;
            }
        }
    return img;
}

// The outline's outermost pixels made soft, as anti-aliasing leaves them.
platform::Image softRim(platform::Image img) {
    const platform::Image src = img;
    for (int y = 1; y + 1 < img.height; ++y)
        for (int x = 1; x + 1 < img.width; ++x) {
            if (src.pixel(x, y)[3] == 0) continue;
            if (!src.pixel(x - 1, y)[3] || !src.pixel(x + 1, y)[3] || !src.pixel(x, y - 1)[3] ||
                !src.pixel(x, y + 1)[3])
                img.rgba[(std::size_t(y) * img.width + x) * 4 + 3] = 110;
        }
    return img;
}

// Bounding box of the pixels with alpha over 128: width and height.
std::pair<int, int> extent(const platform::Image& img) {
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[3] > 128 && img.pixel(x, y)[0] < 100) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return {x1 - x0 + 1, y1 - y0 + 1};
}

TEST(PanelPicture, ALongThinThingLiesAlongTheDiagonalAndShowsThicker) {
    const int size = content::kPanelPictureSize;
    // A pencil lying level: fitted as it is, it would be 140 x 14.
    const platform::Image panel = content::panelPicture(bar(200, 20, 0.0, 40, 255), size);
    ASSERT_EQ(panel.width, size);
    const auto [w, h] = extent(panel);
    EXPECT_GT(w, 100);
    EXPECT_GT(h, 100);  // on the diagonal, not a line across the middle
    // Its thickness across the diagonal: the dark pixels on the falling diagonal.
    int across = 0;
    for (int k = 0; k < size; ++k)
        if (panel.pixel(k, k)[3] > 128 && panel.pixel(k, k)[0] < 100) ++across;
    EXPECT_GE(across, 12);  // 14 px thick level; a diagonal cut shows it about 1.4 times wider
    // A compact thing keeps its turn.
    const auto [cw, ch] = extent(content::panelPicture(bar(120, 100, 0.0, 40, 255), size));
    EXPECT_GT(cw, ch);
}

TEST(PanelPicture, APaleOrSeeThroughThingGetsASoftBackdropADarkOneNone) {
    const int size = content::kPanelPictureSize;
    struct Case {
        const char* name;
        platform::Image alone;
        bool backdrop;
    };
    const Case cases[] = {
        {"a dark solid thing", bar(100, 100, 0.3, 40, 255), false},
        {"a pale thing", bar(100, 100, 0.3, 235, 255), true},
        {"clear glass", bar(100, 100, 0.3, 200, 110), true},
        {"dark glass (an inkwell)", bar(100, 100, 0.3, 40, 110), false},
        // A feather or a pencil: its soft rim is most of it, yet it is no glass.
        {"a thin dark thing with a soft rim", softRim(bar(200, 5, 0.3, 40, 255)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Image panel = content::panelPicture(c.alone, size);
        // Just inside the disc's rim, beside the thing, and the very corner.
        const std::uint8_t* rim = panel.pixel(size / 2, 6);
        const std::uint8_t* corner = panel.pixel(0, 0);
        EXPECT_EQ(corner[3], 0);
        if (c.backdrop) {
            EXPECT_GT(rim[3], 0);
            // and the thing itself shows solid enough to see over it
            EXPECT_GT(panel.pixel(size / 2, size / 2)[3], 150);
            EXPECT_LT(rim[3], 128);  // faded towards the rim: no hard outline
        } else {
            EXPECT_EQ(rim[3], 0);
        }
    }
}

}  // namespace
