#pragma once
// A sprite: a rectangle of a texture with a pivot and a density. The rectangle
// is in texture pixels with the origin at the texture's top-left; the pivot is
// a fraction of the rectangle with (0, 0) at its bottom-left and (1, 1) at its
// top-right (the world is y up); pixelsPerUnit says how many texture pixels
// make one world unit.
#include <memory>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    RectI rect;  // w or h of 0: the whole texture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string name;

    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, RectI rect = {},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    // The rectangle actually used (the whole texture when rect is empty).
    RectI pixelRect() const;
    UvRect uv() const;
    float worldWidth() const { return pixelsPerUnit > 0 ? pixelRect().w / pixelsPerUnit : 0; }
    float worldHeight() const { return pixelsPerUnit > 0 ? pixelRect().h / pixelsPerUnit : 0; }
};

}  // namespace engine
