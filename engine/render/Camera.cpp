/*
 * Converts between world units and framebuffer pixels and lists the active cameras in drawing
 * order. Both directions use one scale taken from the height alone, so a wider screen shows more
 * world instead of stretching it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

float Camera::unitsPerPixel(int screenHeight) const {
    return screenHeight > 0 ? 2.0f * orthographicSize / float(screenHeight) : 0.0f;
}

Affine Camera::worldToScreen(int w, int h) const {
    Vec3 c = const_cast<Camera*>(this)->transform().worldPosition();
    // With orthographicSize 5 and a height of 1000, k is 100 pixels per unit. A size of zero or
    // less gives 0, which puts every point at the screen centre.
    float k = orthographicSize > 0 ? float(h) / (2.0f * orthographicSize) : 0.0f;
    return {k, 0, 0, -k, float(w) * 0.5f - c.x * k, float(h) * 0.5f + c.y * k};
}

Vec2 Camera::worldToScreenPoint(Vec3 world, int w, int h) const {
    return worldToScreen(w, h).apply(Vec2{world.x, world.y});
}

Vec2 Camera::screenToWorldPoint(Vec2 px, int w, int h) const {
    Vec3 c = const_cast<Camera*>(this)->transform().worldPosition();
    float u = unitsPerPixel(h);
    return {c.x + (px.x - float(w) * 0.5f) * u, c.y - (px.y - float(h) * 0.5f) * u};
}

std::vector<Camera*> Camera::allInOrder(const Engine& engine) {
    std::vector<Camera*> cams;
    for (Camera* c : engine.findAllByType<Camera>())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Stable, so cameras of equal depth keep their findAllByType order, which also settles main()
    // on a tie.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

Camera* Camera::main(const Engine& engine) {
    auto cams = allInOrder(engine);
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace engine
