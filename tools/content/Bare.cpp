/*
 * Condenses a per-pixel classification of a picture into a small RGBA map of shares, then measures
 * on that map how much of the picture is set with hardly anything over it. The measuring half
 * needs only the map, so it does not depend on the full-size picture. It marks the bare cells
 * first and then flood-fills those marks to find the largest patch.
 */
#include "tools/content/Bare.h"

#include <algorithm>
#include <cmath>

namespace content {

BareMap bareMap(const std::vector<Shows>& shows, int w, int h) {
    BareMap map;
    // Integer division drops a right or bottom strip narrower than a block; 2048 x 1152 gives 256
    // x 144.
    map.width = w / kBareBlock;
    map.height = h / kBareBlock;
    map.rgba.assign(std::size_t(map.width) * map.height * 4, 255);
    const double n = double(kBareBlock * kBareBlock);
    for (int by = 0; by < map.height; ++by)
        for (int bx = 0; bx < map.width; ++bx) {
            // Indexed by the value of Shows, so a fourth class would need a larger array.
            int count[3] = {0, 0, 0};
            for (int y = by * kBareBlock; y < (by + 1) * kBareBlock; ++y)
                for (int x = bx * kBareBlock; x < (bx + 1) * kBareBlock; ++x)
                    ++count[int(shows[std::size_t(y) * w + x])];
            std::uint8_t* o = &map.rgba[(std::size_t(by) * map.width + bx) * 4];
            // The share is scaled to a byte: 16 thing pixels of 64 give 63.75, stored as 64. Alpha
            // keeps the 255 from the fill above.
            o[0] = std::uint8_t(std::lround(255 * count[int(Shows::Thing)] / n));
            o[1] = std::uint8_t(std::lround(255 * count[int(Shows::Set)] / n));
            o[2] = std::uint8_t(std::lround(255 * count[int(Shows::Sky)] / n));
        }
    return map;
}

BareFigures bareFigures(const BareMap& map) {
    BareFigures f;
    const int cw = map.width / kBareCell, ch = map.height / kBareCell;
    // A map smaller than one cell, or with too few bytes for its size, gives all-zero figures.
    if (cw <= 0 || ch <= 0 || map.rgba.size() < std::size_t(map.width) * map.height * 4) return f;
    std::vector<char> bare(std::size_t(cw) * ch, 0);
    int all = 0, upper = 0;
    for (int cy = 0; cy < ch; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            double things = 0, set = 0;
            for (int y = cy * kBareCell; y < (cy + 1) * kBareCell; ++y)
                for (int x = cx * kBareCell; x < (cx + 1) * kBareCell; ++x) {
                    const std::uint8_t* p = &map.rgba[(std::size_t(y) * map.width + x) * 4];
                    things += p[0] / 255.0;
                    set += p[1] / 255.0;
                }
            const double n = double(kBareCell * kBareCell);
            // Out of 64 map pixels, things must add up to less than 2.56 and set to at least 32,
            // so a cell that is mostly sky is not bare.
            if (things / n < kBareThings && set / n >= kBareSet) {
                bare[std::size_t(cy) * cw + cx] = 1;
                ++all;
                if (cy < ch / 2) ++upper;
            }
        }
    f.whole = double(all) / double(cw * ch);
    f.upper = double(upper) / double(cw * (ch / 2));
    // The largest patch, by a flood fill over the bare cells.
    std::vector<char> seen(bare.size(), 0);
    std::vector<int> stack;
    int largest = 0;
    for (int start = 0; start < cw * ch; ++start) {
        if (!bare[std::size_t(start)] || seen[std::size_t(start)]) continue;
        int size = 0;
        stack.push_back(start);
        // Marked when pushed, not when popped, so a cell reached from two neighbours is counted
        // once.
        seen[std::size_t(start)] = 1;
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            ++size;
            const int x = c % cw, y = c / cw;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& q : next) {
                // Must come before the index is formed: x = -1 would otherwise land on the last
                // cell of the row above.
                if (q[0] < 0 || q[1] < 0 || q[0] >= cw || q[1] >= ch) continue;
                const std::size_t k = std::size_t(q[1]) * cw + q[0];
                if (bare[k] && !seen[k]) {
                    seen[k] = 1;
                    stack.push_back(int(k));
                }
            }
        }
        largest = std::max(largest, size);
    }
    f.largest = double(largest) / double(cw * ch);
    return f;
}

}  // namespace content
