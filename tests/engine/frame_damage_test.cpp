// What a frame must draw again, from the draws of the frame before and the
// next one: the rectangles must hold every pixel whose colour can differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/FrameDamage.h"

namespace {

using engine::FrameDamage;
using engine::RectI;

// The screen size every test here gives to FrameDamage; kBackdrop fills it exactly.
constexpr int W = 1280, H = 720;

// A draw: its bounds and what it paints there.
struct Draw {
    RectI box;
    int paint = 0;
    // Bounds and paint must both match, so a draw that keeps its place but changes colour, as kFar
    // does in recolouredFar, counts as changed.
    bool operator==(const Draw& o) const {
        return box.x == o.box.x && box.y == o.box.y && box.w == o.box.w && box.h == o.box.h &&
               paint == o.paint;
    }
    const RectI& bounds() const { return box; }
};

// Edges may touch, so a rectangle lies inside itself.
bool inside(const RectI& small, const RectI& big) {
    return small.x >= big.x && small.y >= big.y && small.x + small.w <= big.x + big.w &&
           small.y + small.h <= big.y + big.h;
}

// Every pixel of the rectangle lies in one of the damaged rectangles.
bool covered(const FrameDamage& d, const RectI& r) {
    // Full damage stands for the whole screen, so the rectangles are not looked at.
    if (d.full()) return true;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            // Each pixel is tested alone as a 1x1 rectangle, so r may be spread over several
            // damaged rectangles with none of them holding it whole.
            bool in = false;
            for (const RectI& q : d.rects()) in |= inside({x, y, 1, 1}, q);
            if (!in) return false;
        }
    return true;
}

const Draw kBackdrop{{0, 0, W, H}, 1};
const Draw kA{{100, 100, 50, 40}, 2};
const Draw kB{{130, 120, 50, 40}, 3};  // overlaps kA
const Draw kFar{{1000, 600, 30, 30}, 4};

TEST(FrameDamage, FindsWhatChangedBetweenTwoFrames) {
    struct Case {
        const char* name;
        std::vector<Draw> before, after;
        std::vector<RectI> mustCover;  // pixels that can differ
        long long maxArea;             // no more than this is drawn again
    };
    // kA spans x 100 to 149 and movedA x 101 to 150, so the two places together make 51 x 40
    // pixels, the area allowed below.
    const Draw movedA{{101, 100, 50, 40}, 2};
    const Draw recolouredFar{kFar.box, 5};
    const std::vector<Case> cases = {
        {"the same draws: nothing", {kBackdrop, kA, kB}, {kBackdrop, kA, kB}, {}, 0},
        {"a draw moved by a pixel: its old and new place",
         {kBackdrop, kA, kB},
         {kBackdrop, movedA, kB},
         {kA.box, movedA.box},
         51 * 40},
        {"a draw added: its place", {kBackdrop, kA}, {kBackdrop, kA, kFar}, {kFar.box}, 30 * 30},
        {"a draw removed: its place", {kBackdrop, kA, kFar}, {kBackdrop, kA}, {kFar.box}, 30 * 30},
        {"two overlapping draws change order: at least where they overlap",
         {kBackdrop, kA, kB},
         {kBackdrop, kB, kA},
         {{130, 120, 20, 20}},
         2 * 50 * 40},
        {"two changes far apart: two rectangles, not their union",
         {kBackdrop, kA, kFar},
         {kBackdrop, movedA, recolouredFar},
         {kA.box, movedA.box, kFar.box},
         51 * 40 + 30 * 30},
        {"a draw inserted before many equal ones: only its place",
         {kBackdrop, kA, kB, kB, kB, kB, kB, kFar},
         {kBackdrop, kFar, kA, kB, kB, kB, kB, kB, kFar},
         {kFar.box},
         30 * 30},
    };
    for (const Case& c : cases) {
        FrameDamage d(W, H);
        d.compare(c.before, c.after);
        EXPECT_EQ(d.empty(), c.mustCover.empty()) << c.name;
        // covered() says yes to anything once the damage is full, so the coverage checks below
        // mean something only while it is not.
        EXPECT_FALSE(d.full()) << c.name;
        for (const RectI& r : c.mustCover) EXPECT_TRUE(covered(d, r)) << c.name;
        EXPECT_LE(d.area(), c.maxArea) << c.name;
    }
}

TEST(FrameDamage, ManyScatteredChangesKeepFewRectanglesThatHoldThemAll) {
    std::vector<Draw> before{kBackdrop}, after{kBackdrop};
    std::vector<RectI> moved;
    for (int i = 0; i < 40; ++i) {
        // The modulus keeps each 12-pixel box on screen while scattering them: i = 8 gives x =
        // 1384 % 1260 = 124 and y = 776 % 700 = 76.
        const RectI box{(i * 173) % (W - 20), (i * 97) % (H - 20), 12, 12};
        before.push_back({box, 10 + i});
        // Paints run from 10 to 49 before and from 100 to 139 after, so no moved box finds an
        // equal draw in the other frame.
        after.push_back({box, 100 + i});
        moved.push_back(box);
    }
    FrameDamage d(W, H);
    d.compare(before, after);
    // With 40 changes and a capped list, rectangles may have to hold several boxes and the space
    // between them, so no area limit is checked here.
    EXPECT_LE(d.rects().size(), FrameDamage::kMaxRects);
    for (const RectI& r : moved) EXPECT_TRUE(covered(d, r));
}

TEST(FrameDamage, MostOfTheScreenIsDrawnWhole) {
    FrameDamage d(W, H);
    // Only the paint of the backdrop differs, but that touches every pixel.
    d.compare(std::vector<Draw>{kBackdrop}, std::vector<Draw>{{kBackdrop.box, 9}});
    EXPECT_TRUE(d.full());

    FrameDamage clipped(W, H);
    clipped.add({-100, -100, 50, 50});  // off screen: nothing
    EXPECT_TRUE(clipped.empty());
    clipped.add({-10, 700, 40, 100});  // clipped to the screen
    ASSERT_EQ(clipped.rects().size(), 1u);
    // x from -10 to 30 leaves 30 columns and y from 700 to 800 leaves 20 rows above the lower edge
    // at 720.
    EXPECT_EQ(clipped.area(), 30 * 20);
}

}  // namespace
