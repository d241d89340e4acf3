#include "engine/core/Gui.h"

#include <algorithm>

namespace engine {

void Gui::flush(RenderBackend& renderer) {
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const Draw& x, const Draw& y) { return x.depth > y.depth; });
    for (const Draw& d : draws_) {
        // A clear overlay (a fader at rest) would cost a full blended fill for nothing.
        if (d.color.a <= 0) continue;
        DrawQuad q;
        q.texture = d.texture;
        q.color = d.color;
        const float x0 = d.rect.x, y0 = d.rect.y, x1 = d.rect.x + d.rect.w,
                    y1 = d.rect.y + d.rect.h;
        q.corners[0] = {x0, y0, 0, 0};
        q.corners[1] = {x1, y0, 1, 0};
        q.corners[2] = {x1, y1, 1, 1};
        q.corners[3] = {x0, y1, 0, 1};
        renderer.drawQuad(q);
    }
    draws_.clear();
}

}  // namespace engine
