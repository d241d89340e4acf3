/*
 * Clones the shared material on first request, so edits affect this renderer alone.
 */
#include "engine/render/WorldRenderer.h"

namespace engine {

Material* WorldRenderer::material() {
    if (sharedMaterial_ && !ownMaterial_) {
        sharedMaterial_ = sharedMaterial_->clone();
        ownMaterial_ = true;
    }
    return sharedMaterial_.get();
}

}  // namespace engine
