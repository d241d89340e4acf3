/*
 * Implements small effects that each work alone on the object they are attached to and share no
 * state with one another. The engine's hooks drive them: tinting and circling are checked every
 * frame, the enlargement happens at the moment of enabling, and the particle restart is a routine
 * begun at scene start. Tinting can also be called directly through the static ChangeColor.
 */
#include "game/presentation/Effects.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "platform/log/Log.h"

namespace game {

namespace {

constexpr const char* kTintProperty = "_TintColor";

void tint(engine::Material* material, engine::Color color) {
    // Materials without the tint property are left alone.
    if (!material || !material->hasColor(kTintProperty)) return;
    const engine::Color old = material->getColor(kTintProperty);
    material->setColor(kTintProperty, {color.r, color.g, color.b, old.a});
}

void collectUiElements(engine::Object& o, std::vector<engine::Object*>& out) {
    // An inactive object cuts off its whole branch, whereas an active one without a rect is only
    // left out itself and its children are still visited. Parents are listed before their
    // children.
    if (!o.activeSelf() || o.destroyed()) return;
    if (o.transform().hasRect()) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) collectUiElements(*o.child(i), out);
}

}  // namespace

// ---------------------------------------------------------------- Colorizer

void Colorizer::onUpdate() {
    // Only a change of TintColor triggers the walk through the children, so a renderer added later
    // keeps its own colour until the tint changes again.
    if (!(oldColor == TintColor)) ChangeColor(*object(), TintColor);
    oldColor = TintColor;
}

void Colorizer::ChangeColor(engine::Object& effect, engine::Color color) {
    for (engine::WorldRenderer* r : effect.components().allInChildren<engine::WorldRenderer>(true))
        tint(r->sharedMaterial().get(), color);
    for (engine::Graphic* g : effect.components().allInChildren<engine::Graphic>(true))
        tint(g->material.get(), color);
    for (engine::Light* light : effect.components().allInChildren<engine::Light>(true))
        light->color = {color.r, color.g, color.b, light->color.a};
}

// ---------------------------------------------------------------- CloudMove

void CloudMove::onUpdate() {
    engine::Object* parent = object()->parent();
    if (!parent) return;
    // A UI element is where its layout puts it, which may not have run yet.
    if (transform().hasRect()) engine::syncLayout(*object());
    // With stepSeconds at 0 the test below always passes and the object moves every frame. With a
    // step of 0.05 s, three frames of 1/60 s can add up to a hair less than the float's value; the
    // small tolerance keeps the move from slipping to a fourth frame.
    pending_ += engine().clock().deltaTime();
    // Frame times add up to a step give or take rounding.
    if (pending_ + 1e-6 < double(stepSeconds)) return;
    // All the gathered time is spent, not just one step, so a long frame loses no movement. At 5
    // degrees a second, 0.05 s turns the object by 0.25 degrees and 0.2 s by 1 degree.
    const float seconds = float(pending_);
    pending_ = 0;
    const float radians = cloudSpeed * seconds * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec3 centre = parent->transform().worldPosition();
    const engine::Vec3 at = transform().worldPosition();
    // The offset from the parent is rotated in world space, so an offset of (10, 0) turned by 90
    // degrees becomes (0, 10). The result must go back through the parent's inverse transform,
    // because the setters below take local positions.
    const float dx = at.x - centre.x, dy = at.y - centre.y;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vec3 moved{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, at.z};
    const engine::Vec3 local = parent->transform().inverseTransformPoint(moved);
    if (transform().hasRect()) {
        engine::setLocalPositionXY(*object(), {local.x, local.y});
    } else {
        transform().setLocalPosition({local.x, local.y, transform().localPosition().z});
    }
    // Turning about the centre turns the cloud itself as well.
    transform().setLocalRotation(transform().localRotation() + cloudSpeed * seconds);
}

// ---------------------------------------------------------------- SetMaterial

void SetMaterial::onEnable() {
    engine::Engine& e = engine();
    std::vector<engine::Object*> elements;
    for (int i = 0; i < e.tree().rootCount(); ++i)
        if (engine::Object* root = e.tree().root(i)) collectUiElements(*root, elements);
    // Every element is measured before any is changed, so a child's doubling
    // does not compound its parent's.
    struct Before {
        engine::Object* object;
        engine::Vec2 size;
        engine::Vec3 position;
    };
    std::vector<Before> before;
    before.reserve(elements.size());
    for (engine::Object* o : elements) {
        // The layout is brought up to date first, so the size and position recorded are the
        // current ones. An element of 100 by 40 at (30, -10) ends as 200 by 80 at (60, -20), with
        // its z unchanged.
        engine::syncLayout(*o);
        before.push_back({o, engine::rectSize(*o), o->transform().localPosition()});
    }
    for (const Before& b : before) {
        b.object->transform().rect().sizeDelta = {b.size.x * 2, b.size.y * 2};
        engine::setLocalPositionXY(*b.object, {b.position.x * 2, b.position.y * 2});
        platform::log("set to: " + b.object->name());
    }
}

// ---------------------------------------------------------------- particles

void ResimulateParticleSystem::onStart() {
    ps = engine::Ref<engine::ParticleSystem>(getComponent<engine::ParticleSystem>());
    routines().start(restartLoop());
}

engine::Routine ResimulateParticleSystem::restartLoop() {
    while (true) {
        // The wait comes first, so the first restart happens one full interval after the start.
        // restartTime is read anew each round, and a changed value counts from the next wait.
        co_await engine::waitSeconds(restartTime);
        if (auto* system = ps.get()) {
            system->restart(true);
            system->play(true);
        }
    }
}

}  // namespace game
