/*
 * Builds two menu decorations out of UI elements and effect components. Both functions create
 * their elements under the given parent, set them up once and return; from then on the attached
 * components, CloudMove and ResimulateParticleSystem, do the moving and restarting.
 */
#include "game/presentation/Decorations.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/ui/Graphic.h"
#include "game/presentation/Effects.h"

namespace game {

namespace {

// This is 0.05 s, or three frames at 60 frames a second.
constexpr float kCloudStepSeconds = 1.0f / 20;

engine::Object* element(engine::Object& parent, const std::string& name, engine::Vec2 at,
                        engine::Vec2 size) {
    engine::Object* o = parent.addChild(name);
    auto& r = o->transform().rect();
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return o;
}

}  // namespace

engine::Object* addCirclingClouds(engine::Object& parent, engine::Vec2 centre, float radius,
                                  int count, const std::shared_ptr<engine::Sprite>& puff) {
    engine::Object* clouds = element(parent, "clouds", centre, {0, 0});
    for (int i = 0; i < count; ++i) {
        // The start positions lie on a flattened ring: with a radius of 100 and 4 puffs, the first
        // is at (100, 0) and the second at (0, 45). CloudMove keeps each puff's distance from the
        // centre, so these two circle at 100 and 45. A count of 0 skips the loop, division
        // included, and leaves "clouds" empty.
        const float a = 2 * std::numbers::pi_v<float> * float(i) / float(count);
        // Puffs of a few sizes, wider than tall, faint over the backdrop.
        const float size = 1.0f - 0.25f * float(i % 3);
        engine::Object* cloud =
            element(*clouds, "cloud_" + std::to_string(i + 1),
                    {radius * std::cos(a), radius * 0.45f * std::sin(a)}, {240 * size, 96 * size});
        auto* image = cloud->addComponent<engine::Image>();
        image->sprite = puff;
        image->color = {1, 1, 1, 0.28f};
        image->raycastTarget = false;
        // Half a pixel a frame at most: moved 20 times a second instead, the
        // clouds look the same and the screen around them is drawn a third
        // as often.
        cloud->addComponent<CloudMove>()->stepSeconds = kCloudStepSeconds;
    }
    return clouds;
}

engine::ParticleSystem* addRestartingSparkle(engine::Object& parent, engine::Vec2 at, float radius,
                                             const std::shared_ptr<engine::Sprite>& dot,
                                             float interval) {
    engine::Object* o = element(parent, "title_sparkle", at, {0, 0});
    auto* ps = o->addComponent<engine::ParticleSystem>();
    // The system does not loop by itself; the component added below starts it again. Glints are
    // emitted for 0.6 s and live 1.4 s, so a run needs about 2 s to die away, which matters when
    // choosing the interval.
    ps->looping = false;
    ps->duration = 0.6f;
    ps->burst = 14;
    ps->emissionRate = 10;
    ps->startLifetime = 1.4f;
    ps->startSpeed = 30;
    ps->startSize = 14;
    ps->emitterRadius = radius;
    ps->gravity = {0, -8};
    ps->setStartColor({1.0f, 0.92f, 0.6f, 1});
    if (dot) ps->texture = dot->texture;
    o->addComponent<ResimulateParticleSystem>()->restartTime = interval;
    return ps;
}

}  // namespace game
