/*
 * Builds sprites and converts their pixel rectangle to texture coordinates, using the whole
 * texture when the rectangle is empty.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, RectI rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Read before the next line moves the texture away.
    s->name = texture ? texture->name() : std::string();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

RectI Sprite::pixelRect() const {
    if (rect.w > 0 && rect.h > 0) return rect;
    if (!texture) return {};
    return {0, 0, texture->width(), texture->height()};
}

UvRect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
    RectI r = pixelRect();
    float tw = float(texture->width()), th = float(texture->height());
    // In a texture 64 wide, x 16 and w 32 give u from 0.25 to 0.75.
    return {r.x / tw, r.y / th, (r.x + r.w) / tw, (r.y + r.h) / th};
}

}  // namespace engine
