/*
 * Decides whether two colliders overlap, working on world-space shapes computed afresh from the
 * transform at each call. overlaps() picks the test by the two shape kinds, and shapes that just
 * touch count as overlapping.
 */
#include "engine/render/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool boxBox(const Collider2D::Box& a, const Collider2D::Box& b) {
    return std::abs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
           std::abs(a.center.y - b.center.y) <= a.half.y + b.half.y;
}

bool circleCircle(const Collider2D::Circle& a, const Collider2D::Circle& b) {
    return distance(a.center, b.center) <= a.radius + b.radius;
}

bool boxCircle(const Collider2D::Box& b, const Collider2D::Circle& c) {
    // Clamping the circle's centre to the box gives the box's nearest point. For a box of half
    // size 1 at the origin and a circle at (3, 0), that is (1, 0), at distance 2.
    float nx = std::clamp(c.center.x, b.center.x - b.half.x, b.center.x + b.half.x);
    float ny = std::clamp(c.center.y, b.center.y - b.half.y, b.center.y + b.half.y);
    return distance({nx, ny}, c.center) <= c.radius;
}

}  // namespace

Vec2 Collider2D::worldCenter() const {
    Vec3 p = transform().transformPoint({offset.x, offset.y, 0});
    return {p.x, p.y};
}

bool Collider2D::overlaps(const Collider2D& other) const {
    if (isCircle() && other.isCircle()) return circleCircle(worldCircle(), other.worldCircle());
    if (!isCircle() && !other.isCircle()) return boxBox(worldBox(), other.worldBox());
    // One of each kind remains here, so the pair is sorted to fit boxCircle's argument order.
    const Collider2D& box = isCircle() ? other : *this;
    const Collider2D& circle = isCircle() ? *this : other;
    return boxCircle(box.worldBox(), circle.worldCircle());
}

Collider2D::Box BoxCollider2D::worldBox() const {
    Vec3 s = transform().lossyScale();
    // A mirrored object has a negative scale; abs keeps the half extents positive, as the tests
    // need.
    return {worldCenter(), {std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f}};
}

Collider2D::Circle BoxCollider2D::worldCircle() const {
    Box b = worldBox();
    return {b.center, length(b.half)};
}

Collider2D::Box CircleCollider2D::worldBox() const {
    Circle c = worldCircle();
    return {c.center, {c.radius, c.radius}};
}

Collider2D::Circle CircleCollider2D::worldCircle() const {
    Vec3 s = transform().lossyScale();
    // The larger axis scale wins, so the shape stays a circle: radius 0.5 under scale (2, -3)
    // becomes 1.5.
    return {worldCenter(), radius * std::max(std::abs(s.x), std::abs(s.y))};
}

}  // namespace engine
