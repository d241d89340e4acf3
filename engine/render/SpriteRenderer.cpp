/*
 * Places a sprite's rectangle around its pivot, maps it through the object's transform and draws
 * it as one textured quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

RectF SpriteRenderer::worldBounds() const {
    if (!sprite) return {};
    float w = sprite->worldWidth(), h = sprite->worldHeight();
    Affine m = transform().localToWorld();
    // A sprite 2 units wide with pivot x 0.5 runs from -1 to 1.
    float left = -sprite->pivot.x * w, bottom = -sprite->pivot.y * h;
    Vec3 a = m.apply(Vec3{left, bottom, 0}), b = m.apply(Vec3{left + w, bottom + h, 0});
    // A negative scale swaps the corners; min and abs keep the size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void SpriteRenderer::drawWorld(DrawContext& ctx) {
    if (!sprite || !sprite->texture || color.a <= 0) return;
    TextureId tex = sprite->texture->id(ctx.renderer());
    if (tex == 0) return;
    const float w = sprite->worldWidth(), h = sprite->worldHeight();
    const float left = -sprite->pivot.x * w, bottom = -sprite->pivot.y * h;
    const Affine m = transform().localToWorld();
    auto world = [&](float x, float y) {
        Vec3 p = m.apply(Vec3{x, y, 0});
        return Vec2{p.x, p.y};
    };
    UvRect uv = sprite->uv();
    // Swapping the coordinates mirrors the picture inside an unchanged quad, so the pivot stays
    // put.
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    ctx.quad(tex,
             {world(left, bottom + h), world(left + w, bottom + h), world(left + w, bottom),
              world(left, bottom)},
             color, drawMaterial(), uv);
}

}  // namespace engine
