#pragma once
// What a renderer must draw again to turn the frame on screen into the next
// one, found by comparing the two frames' lists of draws.
//
// The two lists are matched in order (a common subsequence of equal draws);
// every draw left unmatched on either side damages its bounds. A pixel that no
// unmatched draw touches is covered by the same draws in the same order in
// both frames, so it keeps its colour: only the damaged rectangles need to be
// drawn again, and nothing at all when no draw is unmatched.
#include <cstddef>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class FrameDamage {
  public:
    // The screen the rectangles are clipped to, in framebuffer pixels.
    FrameDamage(int screenWidth, int screenHeight);

    // Damages a rectangle (clipped to the screen; empty ones are ignored).
    void add(const RectI& rect);
    // Everything: the whole screen is drawn again.
    void addAll();

    bool empty() const { return !full_ && rects_.empty(); }
    // True when the damage is better drawn as one whole frame: asked for, or
    // the rectangles together cover at least kFullShare of the screen, where
    // redrawing them costs about what a whole frame does.
    bool full() const;
    // The damaged rectangles. They may overlap a little: drawing the overlap
    // twice costs less than drawing the union of two rectangles apart.
    const std::vector<RectI>& rects() const { return rects_; }
    long long area() const;

    // At most this many rectangles are kept; one more merges the two whose
    // union grows least, so every rectangle costs a pass over the draws.
    static constexpr std::size_t kMaxRects = 8;
    static constexpr double kFullShare = 0.6;
    // Pixels a union may add before two rectangles are better drawn apart
    // (one 64x64 tile: about what a pass over the draws costs on its own).
    static constexpr long long kMergeSlack = 64LL * 64;

    // Compares two frames' draws. Draw has operator== (same pixels from the
    // same destination) and a member bounds() giving the RectI it can touch.
    // The lists are walked together; on a mismatch the draw is looked for a
    // little further on in the other list (kLookAhead), so an inserted,
    // removed or moved draw leaves the rest of the lists matched.
    template <class Draw>
    void compare(const std::vector<Draw>& before, const std::vector<Draw>& after);

    static constexpr std::size_t kLookAhead = 48;

  private:
    void merge();

    int width_, height_;
    bool full_ = false;
    std::vector<RectI> rects_;
};

template <class Draw>
void FrameDamage::compare(const std::vector<Draw>& before, const std::vector<Draw>& after) {
    std::size_t i = 0, j = 0;
    const std::size_t n = before.size(), m = after.size();
    while (i < n && j < m) {
        if (before[i] == after[j]) {
            ++i, ++j;
            continue;
        }
        // How far on each draw reappears in the other list, if at all.
        std::size_t skipBefore = 0, skipAfter = 0;
        for (std::size_t k = 1; k <= kLookAhead && i + k < n; ++k)
            if (before[i + k] == after[j]) {
                skipBefore = k;
                break;
            }
        for (std::size_t k = 1; k <= kLookAhead && j + k < m; ++k)
            if (after[j + k] == before[i]) {
                skipAfter = k;
                break;
            }
        if (skipBefore && (!skipAfter || skipBefore <= skipAfter)) {
            for (std::size_t k = 0; k < skipBefore; ++k) add(before[i + k].bounds());
            i += skipBefore;
        } else if (skipAfter) {
            for (std::size_t k = 0; k < skipAfter; ++k) add(after[j + k].bounds());
            j += skipAfter;
        } else {
            add(before[i++].bounds());
            add(after[j++].bounds());
        }
    }
    for (; i < n; ++i) add(before[i].bounds());
    for (; j < m; ++j) add(after[j].bounds());
}

}  // namespace engine
