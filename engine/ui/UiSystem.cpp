/*
 * Flattens the canvases into one back-to-front list of draw items and uses such a list both for
 * painting and for finding the graphic under a point. collect lays out the root canvases, sorts
 * them together with the overriding canvases into layers, and walks each layer while carrying
 * alpha, mask and raycast state down the hierarchy. drawRoot keeps the list in frameItems_ and
 * paints the ordinary layers; drawTop then paints the top layers from the same list and empties
 * it, so drawRoot has to come first in a frame. raycast collects afresh and reads its list
 * backwards.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rectangles that do not meet give a width or height of 0, never a negative one, so their area is
// 0.
RectF intersect(RectF a, RectF b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Touching edges count as overlapping, so a rectangle of zero size inside the other still passes.
bool overlaps(RectF a, RectF b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Screen pixels (y up) to a framebuffer rectangle (top-left origin).
RectI framebufferRect(RectF r, int height) {
    // Rounded outwards to keep partly covered pixels. With a height of 100, y = 10.5 and h = 20
    // give top = floor(69.5) = 69 and bottom = ceil(89.5) = 90.
    int x0 = int(std::floor(r.x));
    int x1 = int(std::ceil(r.x + r.w));
    int top = int(std::floor(float(height) - (r.y + r.h)));
    int bottom = int(std::ceil(float(height) - r.y));
    return {x0, top, x1 - x0, bottom - top};
}

struct Layer {
    Canvas* canvas;
    bool top;
    int order;
    int sequence;  // hierarchy order, for ties
};

// Appends one layer's items depth first, parents before children. The inherited state is passed by
// value, so a change made for one subtree does not leak into its siblings.
struct Walker {
    std::vector<UiDrawItem>& out;
    Object* layerRoot;
    bool top;

    void walk(Object& o, float alpha, bool blocks, bool clipped, RectF clip) {
        if (!o.activeSelf() || o.destroyed()) return;
        // The layer's own root is exempt, as it may carry the overriding canvas itself and would
        // otherwise yield an empty layer. A disabled overriding canvas does not stop the walk, so
        // its content is listed with the surrounding layer.
        if (&o != layerRoot) {
            if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting)
                return;  // drawn as a layer of its own
        }
        for (AlphaGroup* g : o.components().all<AlphaGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha;
            if (!g->blocksRaycasts) blocks = false;
        }
        for (Graphic* g : o.components().all<Graphic>()) {
            if (g->enabled()) out.push_back({g, nullptr, top, alpha, clipped, clip, blocks});
        }
        for (ParticleSystem* p : o.components().all<ParticleSystem>()) {
            if (p->enabled() && p->particleCount() > 0)
                out.push_back({nullptr, p, top, alpha, clipped, clip, false});
        }
        // Comes after the object's own graphics were added, so a mask clips its children but not
        // itself. Nested masks shrink the clip to their common part.
        if (auto* m = o.getComponent<RectMask>(); m && m->enabled() && o.transform().hasRect()) {
            RectF r = worldRect(o);
            clip = clipped ? intersect(clip, r) : r;
            clipped = true;
        }
        for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i), alpha, blocks, clipped, clip);
    }
};

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    registerDrawRoot();
}

UiSystem::~UiSystem() {
    unregisterDrawRoot();
}

std::vector<UiDrawItem> UiSystem::collect() {
    std::vector<Layer> layers;
    int seq = 0;
    for (Canvas* c : engine_.findAllByType<Canvas>()) {
        if (!c->enabled() || !c->object()->activeInHierarchy()) continue;
        if (c->isRootCanvas()) {
            // Layout has to precede the walk, which reads mask rectangles from it.
            c->layoutNow();
            layers.push_back({c, c->topLayer, c->sortOrder, seq++});
        } else if (c->overrideSorting) {
            // A nested layer takes the top flag from its root canvas but keeps its own sort order.
            Canvas* root = c->rootCanvas();
            layers.push_back({c, root && root->topLayer, c->sortOrder, seq++});
        }
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        // Puts ordinary layers before top ones whatever their sort orders; the stable sort keeps
        // ties in the order they were found.
        if (a.top != b.top) return b.top;
        return a.order < b.order;
    });
    std::vector<UiDrawItem> items;
    for (const Layer& l : layers) {
        Object& root = *l.canvas->object();
        // A layer inside another canvas still takes the alpha groups above it.
        float alpha = 1;
        bool blocks = true;
        if (Object* p = root.parent()) {
            alpha = groupAlpha(*p);
            blocks = groupsBlockRaycasts(*p);
        }
        // Each layer starts unclipped, so a RectMask above a nested canvas does not cut it.
        Walker{items, &root, l.top}.walk(root, alpha, blocks, false, {});
    }
    return items;
}

Graphic* UiSystem::raycast(Vec2 screen) {
    std::vector<UiDrawItem> items = collect();
    // Backwards means topmost first. An item that fails a test lets the search go on beneath it;
    // its alpha is not tested here.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic || !it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clipped && !it->clip.contains(screen)) continue;
        if (it->graphic->hitTest(screen)) return it->graphic;
    }
    return nullptr;
}

namespace {

// Graphics smaller than this share of the screen are neither checked for
// cover nor used as cover: too small to pay for the check.
constexpr float kMinShareOfScreen = 0.01f;

float area(RectF r) {
    // Clamping each side keeps two negative sides from multiplying into a positive area.
    return std::max(0.0f, r.w) * std::max(0.0f, r.h);
}

// Where an item paints every pixel opaque this frame (screen pixels, y up).
std::optional<RectF> opaqueCover(const UiDrawItem& item, float minArea) {
    auto* image = dynamic_cast<Image*>(item.graphic);
    // The cast also turns away particle items, whose graphic is null. Any transparency, from
    // groups, colour or picture, rules the image out as cover.
    if (!image || item.alpha < 1 || image->drawColor().a < 1 || !image->paintsOpaque())
        return std::nullopt;
    std::optional<RectF> r = image->screenRect();
    if (!r) return std::nullopt;
    if (item.clipped) r = intersect(*r, item.clip);
    if (area(*r) < minArea) return std::nullopt;
    return r;
}

}  // namespace

void UiSystem::drawRoot(DrawContext& context) {
    frameItems_ = collect();
    drawItems(context, false);
}

void UiSystem::drawTop(Engine& engine, RenderBackend& renderer) {
    const bool any = std::any_of(frameItems_.begin(), frameItems_.end(),
                                 [](const UiDrawItem& item) { return item.topLayer; });
    if (any) {
        DrawContext context(renderer, &engine.text(), engine.screenWidth(), engine.screenHeight());
        drawItems(context, true);
    }
    // The items hold raw pointers, so the list is not kept beyond the frame.
    frameItems_.clear();
}

void UiSystem::drawItems(DrawContext& context, bool topLayer) {
    const int height = context.screenHeight();
    const Affine saved = context.view();
    context.setView(yUpPixels(height));
    const RectF screen{0, 0, float(context.screenWidth()), float(height)};
    const float minArea = area(screen) * kMinShareOfScreen;
    std::vector<UiDrawItem> items;  // this pass's part of the frame
    for (const UiDrawItem& item : frameItems_)
        if (item.topLayer == topLayer) items.push_back(item);

    // Large opaque pictures hide what lies under them: an image beneath one is
    // drawn around it, or not at all when it is wholly covered. Only fill
    // rate is saved; what reaches the screen is the same.
    std::vector<std::pair<std::size_t, RectF>> covers;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto r = opaqueCover(items[i], minArea)) covers.emplace_back(i, *r);
    auto hiddenPart = [&](std::size_t index, RectF drawn) {
        // Only items later in the list lie on top. The largest single overlap wins and covers are
        // not merged: two that each hide a different half leave one half to be drawn.
        RectF best{};
        for (const auto& [j, r] : covers)
            if (j > index && area(intersect(drawn, r)) > area(best)) best = intersect(drawn, r);
        return best;
    };

    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        if (item.alpha <= 0) continue;
        if (item.particles) {
            // Particles fly beyond their element: only a mask clips them.
            if (item.clipped) context.pushClip(framebufferRect(item.clip, height));
            item.particles->drawParticles(context, item.alpha);
            if (item.clipped) context.popClip();
            continue;
        }
        // Nothing of a graphic outside the screen or its mask can show: skip
        // it rather than send the renderer quads it would clip away.
        const RectF bounds = worldRect(*item.graphic->object());
        const RectF visible = item.clipped ? intersect(item.clip, screen) : screen;
        if (!overlaps(bounds, visible)) continue;

        std::optional<RectF> hole;
        auto* image = dynamic_cast<Image*>(item.graphic);
        if (image && !covers.empty() && image->cuttable()) {
            if (std::optional<RectF> drawn = image->screenRect()) {
                const RectF shown = intersect(*drawn, visible);
                if (area(shown) >= minArea) {
                    const RectF hidden = hiddenPart(i, shown);
                    // With a minArea of 8000 and 20000 pixels shown, 20000 hidden skips the image,
                    // 12000 cuts a hole, and 5000 is ignored and the image drawn whole.
                    if (area(hidden) >= area(shown)) continue;  // wholly covered
                    if (area(hidden) >= minArea) hole = hidden;
                }
            }
        }
        if (item.clipped) context.pushClip(framebufferRect(item.clip, height));
        if (hole) {
            image->drawAround(context, item.alpha, *hole);
        } else {
            item.graphic->draw(context, item.alpha);
        }
        if (item.clipped) context.popClip();
    }
    context.setView(saved);
}

std::optional<Vec2> screenCentreOf(Object& object) {
    if (!object.activeInHierarchy() || !object.transform().hasRect()) return std::nullopt;
    auto* canvas = object.components().inParent<Canvas>();
    if (!canvas || !canvas->enabled()) return std::nullopt;
    // Brings the layout up to date first, so the centre is right even before this frame's drawing.
    canvas->layoutNow();
    RectF r = localRect(object);
    return localToScreen(object, {r.x + r.w / 2, r.y + r.h / 2});
}

std::optional<Vec2> framebufferCentreOf(Object& object) {
    auto p = screenCentreOf(object);
    if (!p) return std::nullopt;
    // Flips the y axis: on a screen 1080 high, y = 200 becomes 880.
    return Vec2{p->x, float(object.engine().screenHeight()) - p->y};
}

}  // namespace engine
