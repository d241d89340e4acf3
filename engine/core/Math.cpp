/*
 * Builds, combines, inverts and takes apart affine maps whose linear columns are (a, b) and (c,
 * d). Transforms make a local map with trs(), multiply it by those of their ancestors and read
 * position, angle and scale back from the product.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace engine {

Affine Affine::trs(Vec3 position, float rotationDegrees, Vec3 scale) {
    Affine m;
    if (rotationDegrees == 0) {
        m.a = scale.x;
        m.d = scale.y;
    } else {
        const double r = rotationDegrees * std::numbers::pi / 180.0;
        const float cs = static_cast<float>(std::cos(r));
        const float sn = static_cast<float>(std::sin(r));
        m.a = cs * scale.x;
        m.b = sn * scale.x;
        m.c = -sn * scale.y;
        m.d = cs * scale.y;
    }
    m.tx = position.x;
    m.ty = position.y;
    m.sz = scale.z;
    m.tz = position.z;
    return m;
}

Affine Affine::operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.sz = sz * o.sz;
    m.tz = sz * o.tz + tz;
    return m;
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    Affine m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the linear part inverted just above, so it has to come after it: scale 2 with tx 6
    // gives m.a 0.5 and m.tx -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    // A z scale of 0 flattens depth only: x and y still invert, and every
    // point maps back to depth 0.
    m.sz = sz == 0 ? 0 : 1 / sz;
    m.tz = sz == 0 ? 0 : -tz / sz;
    return m;
}

float Affine::rotationDegrees() const {
    if (a == 0 && b == 0) return 0;
    return static_cast<float>(std::atan2(b, a) * 180.0 / std::numbers::pi);
}

Vec3 Affine::scale() const {
    const float sx = std::sqrt(a * a + b * b);
    // The determinant carries a mirror's sign into y: a = -1, d = 1 gives scale (1, -1), which
    // together with the 180 degrees from rotationDegrees() is the same map.
    const float sy = sx == 0 ? std::sqrt(c * c + d * d) : (a * d - b * c) / sx;
    return {sx, sy, sz};
}

}  // namespace engine
