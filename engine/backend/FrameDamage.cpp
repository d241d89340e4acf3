#include "engine/backend/FrameDamage.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

long long areaOf(const RectI& r) {
    return (long long)r.w * r.h;
}

RectI unite(const RectI& a, const RectI& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels the union of two rectangles draws beyond the two drawn apart.
long long growth(const RectI& a, const RectI& b) {
    return areaOf(unite(a, b)) - areaOf(a) - areaOf(b);
}

}  // namespace

FrameDamage::FrameDamage(int screenWidth, int screenHeight)
    : width_(std::max(1, screenWidth)), height_(std::max(1, screenHeight)) {}

void FrameDamage::addAll() {
    full_ = true;
    rects_.assign(1, RectI{0, 0, width_, height_});
}

void FrameDamage::add(const RectI& rect) {
    if (full_) return;
    const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    const int x1 = std::min(width_, rect.x + rect.w), y1 = std::min(height_, rect.y + rect.h);
    if (x1 <= x0 || y1 <= y0) return;
    RectI r{x0, y0, x1 - x0, y1 - y0};
    // Two rectangles become their union when that costs no more pixels than
    // drawing both (their overlap twice), give or take kMergeSlack: a thing
    // that moved a little gives one rectangle, two things that barely touch
    // stay two. Repeat while the union reaches another.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t k = 0; k < rects_.size(); ++k)
            if (growth(rects_[k], r) <= kMergeSlack) {
                r = unite(rects_[k], r);
                rects_.erase(rects_.begin() + std::ptrdiff_t(k));
                grew = true;
                break;
            }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) merge();
}

void FrameDamage::merge() {
    while (rects_.size() > kMaxRects) {
        std::size_t best0 = 0, best1 = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < rects_.size(); ++a)
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                const long long g = growth(rects_[a], rects_[b]);
                if (g < bestGrowth) bestGrowth = g, best0 = a, best1 = b;
            }
        const RectI u = unite(rects_[best0], rects_[best1]);
        rects_.erase(rects_.begin() + std::ptrdiff_t(best1));
        rects_.erase(rects_.begin() + std::ptrdiff_t(best0));
        add(u);  // may take in others now
    }
}

long long FrameDamage::area() const {
    long long sum = 0;
    for (const RectI& r : rects_) sum += areaOf(r);
    return sum;
}

bool FrameDamage::full() const {
    return full_ || double(area()) >= kFullShare * double(width_) * double(height_);
}

}  // namespace engine
