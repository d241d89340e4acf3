#pragma once
// Figures of one item as the player sees it: its contrast against the ring of scene
// around it, how much of it is covered, how large its visible part is, and whether
// its lowest visible part touches something that holds it. The generator aims at
// these figures and the validator checks them on the packed pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/content/ColorDifference.h"

namespace content {

// Values of an item mask: the item's body where it shows, where something covers it.
inline constexpr std::uint8_t kMaskVisible = 255;
inline constexpr std::uint8_t kMaskCovered = 128;

struct ItemFigures {
    double contrast = 0;  // CIEDE2000 between the mean colours of the item and its ring
    double covered = 0;   // share of the body hidden by scenery drawn over it
    int visibleWidth = 0, visibleHeight = 0;          // bounding box of the visible part
    bool touches = false;                             // lowest visible part meets the support mask
    double item[3] = {0, 0, 0}, ring[3] = {0, 0, 0};  // the two mean colours (0..1)
};

// `pixel(x, y, rgb)` gives the finished picture's colour (0..1) at a picture pixel;
// `support(x, y)` says whether something can hold an item there. The mask covers
// the rectangle (rx, ry, rw, rh).
template <class Pixel, class Support>
ItemFigures measureItem(int rx, int ry, int rw, int rh, const std::vector<std::uint8_t>& mask,
                        int pictureWidth, int pictureHeight, Pixel pixel, Support support) {
    ItemFigures f;
    constexpr int kPad = 24, kNear = 4, kFar = 20;
    const int gx = rx - kPad, gy = ry - kPad, gw = rw + 2 * kPad, gh = rh + 2 * kPad;
    // Chamfer distance (in thirds of a pixel) from the body.
    std::vector<int> dist(std::size_t(gw) * gh, 1 << 20);
    std::size_t body = 0, covered = 0;
    int x0 = rw, y0 = rh, x1 = -1, y1 = -1;
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x) {
            const std::uint8_t m = mask[std::size_t(y) * rw + x];
            if (!m) continue;
            dist[std::size_t(y + kPad) * gw + x + kPad] = 0;
            ++body;
            if (m == kMaskCovered) {
                ++covered;
                continue;
            }
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (!body) return f;
    f.covered = double(covered) / double(body);
    if (x1 >= 0) {
        f.visibleWidth = x1 - x0 + 1;
        f.visibleHeight = y1 - y0 + 1;
    }
    auto at = [&](int x, int y) -> int& { return dist[std::size_t(y) * gw + x]; };
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            int d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 3);
            if (y > 0) d = std::min(d, at(x, y - 1) + 3);
            if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + 4);
            if (x + 1 < gw && y > 0) d = std::min(d, at(x + 1, y - 1) + 4);
            at(x, y) = d;
        }
    for (int y = gh - 1; y >= 0; --y)
        for (int x = gw - 1; x >= 0; --x) {
            int d = at(x, y);
            if (x + 1 < gw) d = std::min(d, at(x + 1, y) + 3);
            if (y + 1 < gh) d = std::min(d, at(x, y + 1) + 3);
            if (x + 1 < gw && y + 1 < gh) d = std::min(d, at(x + 1, y + 1) + 4);
            if (x > 0 && y + 1 < gh) d = std::min(d, at(x - 1, y + 1) + 4);
            at(x, y) = d;
        }
    double item[3] = {0, 0, 0}, ring[3] = {0, 0, 0};
    std::size_t itemCount = 0, ringCount = 0;
    double rgb[3];
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            const int px = gx + x, py = gy + y;
            if (px < 0 || py < 0 || px >= pictureWidth || py >= pictureHeight) continue;
            const int d = at(x, y);
            const bool inside = x >= kPad && y >= kPad && x < kPad + rw && y < kPad + rh;
            if (d == 0) {
                if (!inside || mask[std::size_t(y - kPad) * rw + x - kPad] != kMaskVisible)
                    continue;
                pixel(px, py, rgb);
                for (int c = 0; c < 3; ++c) item[c] += rgb[c];
                ++itemCount;
            } else if (d > 3 * kNear && d <= 3 * kFar) {
                pixel(px, py, rgb);
                for (int c = 0; c < 3; ++c) ring[c] += rgb[c];
                ++ringCount;
            }
        }
    if (itemCount && ringCount) {
        for (int c = 0; c < 3; ++c) {
            f.item[c] = item[c] / double(itemCount);
            f.ring[c] = ring[c] / double(ringCount);
        }
        const Lab a = labOf(f.item[0], f.item[1], f.item[2]);
        const Lab b = labOf(f.ring[0], f.ring[1], f.ring[2]);
        f.contrast = ciede2000(a, b);
    }
    // The lowest visible rows, looking a few pixels down and aside.
    if (y1 >= 0) {
        for (int y = std::max(0, y1 - 4); y <= y1 && !f.touches; ++y)
            for (int x = 0; x < rw && !f.touches; ++x) {
                if (mask[std::size_t(y) * rw + x] != kMaskVisible) continue;
                for (int dy = 0; dy <= 6 && !f.touches; ++dy)
                    for (int dx = -3; dx <= 3 && !f.touches; ++dx)
                        f.touches = support(rx + x + dx, ry + y + dy);
            }
    }
    return f;
}

}  // namespace content
