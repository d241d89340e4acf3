#pragma once
// Decorations the menus place with the effects of this folder.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace game {

// Soft clouds circling a centre: a new element "clouds" under parent at
// `centre` (canvas units), with `count` puffs of `puff` spread evenly on a
// ring of `radius` around it, each turning with CloudMove. Put it before a
// title so the clouds pass behind it.
engine::Object* addCirclingClouds(engine::Object& parent, engine::Vec2 centre, float radius,
                                  int count, const std::shared_ptr<engine::Sprite>& puff);

// A sparkle over an element: a burst of glints of `dot` within `radius`
// canvas units of `at` that starts again every `interval` seconds
// (ResimulateParticleSystem), on a new element "title_sparkle".
engine::ParticleSystem* addRestartingSparkle(engine::Object& parent, engine::Vec2 at, float radius,
                                             const std::shared_ptr<engine::Sprite>& dot,
                                             float interval);

}  // namespace game
