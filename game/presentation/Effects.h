#pragma once
// Small visual effects that scenes attach to objects: a tint for an effect and
// its light, clouds circling their parent, an enlargement of every UI element,
// a particle effect that restarts itself, and two holders of particle settings.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// Recolours its object's effect whenever TintColor changes (and on the first
// frame, unless the tint is transparent black).
class Colorizer : public engine::Component {
  public:
    engine::Color TintColor{1, 1, 1, 1};

    // Sets the colour property "_TintColor" of the shared material of every
    // renderer and graphic on effect and below to color's red, green and blue,
    // keeping the alpha each material had; lights there take color's red,
    // green and blue. A shared material shows the change on all its users.
    static void ChangeColor(engine::Object& effect, engine::Color color);

    const engine::Color& appliedColor() const { return oldColor; }

  protected:
    void onUpdate() override;

  private:
    engine::Color oldColor{0, 0, 0, 0};
};

// Circles its object around its parent's world position, about the z axis,
// at cloudSpeed degrees a second (5: one round in 72 s). Needs a parent.
// With stepSeconds above 0 it moves once that much game time has gathered,
// by all of it at once: the same path at the same speed, in fewer, larger
// steps (a slow cloud that moves half a pixel a frame then costs a redraw
// of its pixels only every few frames).
class CloudMove : public engine::Component {
  public:
    float cloudSpeed = 5;
    float stepSeconds = 0;

  protected:
    void onUpdate() override;

  private:
    double pending_ = 0;  // game seconds gathered since the last move
};

// Each time it is enabled, doubles the size and the x, y position of every
// active UI element of the loaded scenes (a tool for checking layouts at
// twice the size; a second enable doubles them again).
class SetMaterial : public engine::Component {
  protected:
    void onEnable() override;
};

// Restarts the particle system of its object (with those below it) every
// restartTime seconds from the start of its scene, for as long as it lives.
class ResimulateParticleSystem : public engine::Component {
  public:
    float restartTime = 3;

  protected:
    void onStart() override;

  private:
    engine::Routine restartLoop();

    engine::Ref<engine::ParticleSystem> ps;
};

// Holds a particle scale for the scene data; copies it into oldScale when its
// scene starts.
class ParticleSystemScaler : public engine::Component {
  public:
    float particlesScale = 1;
    float oldScale = 0;

  protected:
    void onStart() override { oldScale = particlesScale; }
};

// A marker for the scene data; no state and no behaviour.
class CorrectParticleSystem : public engine::Component {};

}  // namespace game
