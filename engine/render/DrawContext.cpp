/*
 * Turns shapes given in the current view's space into framebuffer quads, clips them and hands them
 * to the renderer, and keeps the list of roots that draw this way. rect() feeds quad(), which
 * builds with makeQuad() and sends through emit(), where the clip stack is applied. The root list
 * is shared by the whole process and holds plain pointers it does not own.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<DrawRoot*>& roots() {
    // Created on first use, so a root may register even while other statics are still being
    // initialised.
    static std::vector<DrawRoot*> list;
    return list;
}

RectI intersect(const RectI& a, const RectI& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a width or height of 0, never a negative one; emit() relies
    // on this to drop hidden quads.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

DrawContext::DrawContext(RenderBackend& renderer, TextRasterizer* text, int screenWidth,
                         int screenHeight)
    : renderer_(renderer), text_(text), width_(screenWidth), height_(screenHeight) {}

void DrawContext::pushClip(const RectI& rect) {
    // An empty intersection is pushed too, so that each push still pairs with one pop.
    clips_.push_back(intersect(currentClip(), rect));
}

void DrawContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawContext::emit(DrawQuad quad) {
    if (!clips_.empty()) {
        RectI clip = clips_.back();
        if (clip.w <= 0 || clip.h <= 0) return;  // nothing of it can show
        // A quad that brings its own clip keeps it, narrowed to the one in force.
        quad.clip = quad.clipped ? intersect(quad.clip, clip) : clip;
        quad.clipped = true;
    }
    ++emitted_;
    renderer_.drawQuad(quad);
}

DrawQuad DrawContext::makeQuad(TextureId texture, const std::array<Vec2, 4>& corners, Color color,
                               const Material* material, UvRect uv) const {
    DrawQuad q;
    q.texture = texture;
    q.color = color;
    q.material = material;
    // us and vs follow the corner order top-left, top-right, bottom-right, bottom-left, so v0
    // belongs to the top edge.
    const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = view_.apply(corners[i]);
        q.corners[i] = {p.x, p.y, us[i], vs[i]};
    }
    return q;
}

void DrawContext::quad(TextureId texture, const std::array<Vec2, 4>& corners, Color color,
                       const Material* material, UvRect uv) {
    emit(makeQuad(texture, corners, color, material, uv));
}

void DrawContext::rect(TextureId texture, float x, float y, float w, float h, Color color,
                       const Material* material, UvRect uv) {
    // Which edge is "top" depends on the view: with y up the top edge is y + h.
    bool yUp = view_.d < 0;
    // For y 10 and h 20, the top is 30 in a y-up view and 10 in a y-down one.
    float top = yUp ? y + h : y, bottom = yUp ? y : y + h;
    quad(texture, {Vec2{x, top}, Vec2{x + w, top}, Vec2{x + w, bottom}, Vec2{x, bottom}}, color,
         material, uv);
}

DrawRoot::~DrawRoot() {
    // Without this the list would keep a dangling pointer to the destroyed root.
    unregisterDrawRoot();
}

void DrawRoot::registerDrawRoot() {
    // A second entry would make the root draw twice per frame.
    if (registered_) return;
    roots().push_back(this);
    registered_ = true;
}

void DrawRoot::unregisterDrawRoot() {
    if (!registered_) return;
    auto& list = roots();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

std::vector<DrawRoot*> drawRootsInOrder() {
    // Sorting a copy leaves the registration order intact, which the stable sort uses to break
    // ties.
    std::vector<DrawRoot*> list = roots();
    std::stable_sort(list.begin(), list.end(), [](const DrawRoot* a, const DrawRoot* b) {
        return a->drawSortKey() < b->drawSortKey();
    });
    return list;
}

}  // namespace engine
