/*
 * Decides what is drawn each frame and which colliders have just begun to overlap. After the
 * updates RenderSystem takes the clear colour from the main camera; its draw then either skips the
 * picture because a component covers the screen, or sorts the world renderers once, replays that
 * order for each camera and ends with the draw roots. TriggerSystem remembers the overlapping
 * pairs of its previous pass and reports those that are new. coverScreen has to be called before
 * draw in the same frame, since draw compares frame numbers and uses the request up.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

void RenderSystem::afterUpdate(Engine& engine) {
    // beginFrame clears with the engine's colour, so the bottom camera's
    // background costs no extra full-screen fill.
    if (Camera* cam = Camera::main(engine)) engine.loop().setClearColor(cam->backgroundColor);
}

void RenderSystem::coverScreen(Engine& engine, Component& by) {
    cover_ = Ref<Component>(&by);
    coverFrame_ = engine.clock().frameCount();
}

void RenderSystem::draw(Engine& engine, RenderBackend& renderer) {
    // Comes before the early return for a covered screen, so queued textures are freed even in
    // frames that draw nothing.
    flushTextureDeletes(renderer);
    const int w = engine.screenWidth(), h = engine.screenHeight();
    DrawContext ctx(renderer, &engine.text(), w, h);
    renderersDrawn_ = 0;

    // A cover asked for in an earlier frame, or by a component that has gone
    // or been switched off since (a scene load in between), hides nothing.
    Component* cover = cover_.get();
    coveredLastFrame_ =
        cover && coverFrame_ == engine.clock().frameCount() && cover->isActiveAndEnabled();
    cover_.reset();
    if (coveredLastFrame_) return;

    std::vector<Camera*> cams = Camera::allInOrder(engine);
    if (!cams.empty()) {
        std::vector<WorldRenderer*> all;
        for (WorldRenderer* r : engine.findAllByType<WorldRenderer>())
            if (r->isActiveAndEnabled() && !r->drawnByCanvas()) all.push_back(r);
        struct Keyed {
            WorldRenderer* r;
            float z;
        };
        std::vector<Keyed> order;
        order.reserve(all.size());
        // The z is read once per renderer here, so the sort need not work out world positions at
        // each comparison.
        for (WorldRenderer* r : all) order.push_back({r, r->transform().worldPosition().z});
        // Within one sortingOrder, z 5 is drawn before z 1. The sort must be stable: equal keys
        // keep the order findAllByType gave, instead of swapping from frame to frame.
        std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
            if (a.r->sortingOrder != b.r->sortingOrder)
                return a.r->sortingOrder < b.r->sortingOrder;
            return a.z > b.z;  // farther first
        });
        for (std::size_t i = 0; i < cams.size(); ++i) {
            Camera* cam = cams[i];
            ctx.setView(cam->worldToScreen(w, h));
            if (i > 0 && cam->backgroundColor.a > 0) {
                // A camera above another paints its background over it.
                DrawContext screen(renderer, nullptr, w, h);
                screen.rect(0, 0, 0, float(w), float(h), cam->backgroundColor);
            }
            for (const Keyed& k : order) {
                k.r->drawWorld(ctx);
                // Counts draws, not distinct renderers: 3 renderers under 2 cameras give 6.
                ++renderersDrawn_;
            }
        }
        ctx.setCameraView(cams.back()->worldToScreen(w, h));
    }

    ctx.setView({});
    for (DrawRoot* root : drawRootsInOrder()) {
        // Reset for each root, so a view set by one root does not shift the next.
        ctx.setView({});
        root->drawRoot(ctx);
    }
}

// Reports a pair once, when its overlap begins. A pair that separates, or has a collider switched
// off, falls out of touching_, so meeting again counts as a new entry.
void TriggerSystem::afterUpdate(Engine& engine) {
    std::vector<Collider2D*> live;
    for (Collider2D* c : engine.findAllByType<Collider2D>())
        if (c->isActiveAndEnabled()) live.push_back(c);

    auto wasTouching = [&](Collider2D* a, Collider2D* b) {
        // Both orders are compared because a pair may be stored the other way round if the
        // colliders are listed in another order this time.
        for (const Pair& p : touching_)
            if ((p.a.get() == a && p.b.get() == b) || (p.a.get() == b && p.b.get() == a))
                return true;
        return false;
    };
    auto tell = [](Collider2D& trigger, Collider2D& other) {
        if (trigger.onTriggerEnter) trigger.onTriggerEnter(other);
        for (TriggerListener* l : trigger.object()->components().all<TriggerListener>())
            l->onTriggerEnter2D(other);
    };

    std::vector<Pair> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i];
            Collider2D* b = live[j];
            // Two solid colliders are of no interest here; one trigger in the pair is enough.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->object() == b->object() || !a->overlaps(*b)) continue;
            now.push_back({a, b});
            if (!wasTouching(a, b)) entered.emplace_back(a, b);
        }
    touching_ = std::move(now);
    // Callbacks run after the scan: they may switch objects off or destroy them.
    for (auto& [a, b] : entered) {
        // The references are tested again before each call, as an earlier callback may have
        // destroyed either collider. When both are triggers, each is told about the other.
        if (a && b && a->isTrigger) tell(*a, *b);
        if (a && b && b->isTrigger) tell(*b, *a);
    }
}

void installRenderSystems(Engine& engine) {
    if (!engine.system<RenderSystem>()) engine.addSystem(std::make_unique<RenderSystem>());
    if (!engine.system<TriggerSystem>()) engine.addSystem(std::make_unique<TriggerSystem>());
}

namespace gui {

void drawTexture(Engine& engine, Gui& gui, Texture& texture, Color color, int depth) {
    gui.depth = depth;
    gui.drawFullScreen(texture.id(engine.renderer()), color);
}

}  // namespace gui

}  // namespace engine
