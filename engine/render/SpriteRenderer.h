#pragma once
// Draws a sprite at its object's transform: the pivot sits at the object's
// position, one world unit is pixelsPerUnit texture pixels.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    bool flipX = false, flipY = false;

    // The sprite's rectangle in world units (x, y of its lower-left corner),
    // ignoring rotation.
    RectF worldBounds() const;

    void drawWorld(DrawContext& ctx) override;
};

}  // namespace engine
