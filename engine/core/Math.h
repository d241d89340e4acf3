#pragma once
// Small vector and 2D affine types used by transforms, layout and drawing.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

inline float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float distance(Vec2 a, Vec2 b) {
    return length(a - b);
}

// A rectangle in floating-point units: x, y is its lower-left (world, canvas)
// or top-left (screen pixels) corner, depending on who uses it.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// A 2D affine map with a separate z: x' = a x + c y + tx, y' = b x + d y + ty,
// z' = sz z + tz. Rotation is about z only, so this is all a transform needs.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;

    // Scale, then rotate (degrees, counter-clockwise), then translate.
    static Affine trs(Vec3 position, float rotationDegrees, Vec3 scale);

    Vec3 apply(Vec3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
    }
    // Maps a point of the plane (z left out).
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Maps a direction (no translation).
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this after other: (this * other).apply(p) == this->apply(other.apply(p)).
    Affine operator*(const Affine& o) const;
    // The inverse map; the identity when x and y are degenerate (a zero x or y
    // scale). A zero z scale maps every depth back to 0.
    Affine inverse() const;

    // Decomposition for maps made of trs() products without skew.
    Vec3 translation() const { return {tx, ty, tz}; }
    float rotationDegrees() const;
    Vec3 scale() const;
};

}  // namespace engine
