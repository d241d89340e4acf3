#pragma once
// The base of everything a camera draws in world space (sprites, particles).
// Cameras draw renderers in ascending sortingOrder, then from far (high z) to
// near (low z), then in hierarchy order.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"

namespace engine {

class WorldRenderer : public Component {
  public:
    int sortingOrder = 0;

    // The material as assigned; changing it changes every renderer sharing it.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void setSharedMaterial(std::shared_ptr<Material> material) {
        sharedMaterial_ = std::move(material);
        ownMaterial_ = false;
    }
    // This renderer's own copy, made from the shared one on first use (nullptr
    // when there is no material at all).
    Material* material();
    // The material drawn with (own copy or shared one).
    const Material* drawMaterial() const { return sharedMaterial_.get(); }

    // Draws with ctx.view() mapping world coordinates to pixels.
    virtual void drawWorld(DrawContext& ctx) = 0;

  private:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownMaterial_ = false;
};

}  // namespace engine
