#pragma once
// A CPU particle system. Particles are born at the object's world position
// (with an optional emitter radius), fly in world space with their start speed
// in a spread around a direction, fall with gravity, and fade out towards the
// end of their lifetime. Each particle keeps the start colour it was born
// with: changing startColor affects only particles emitted afterwards.
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class ParticleSystem : public WorldRenderer {
  public:
    // ---- settings (scene data)
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10;      // particles per second
    int burst = 0;                // particles emitted at once at the start of each cycle
    float startLifetime = 1;      // seconds
    float startSpeed = 1;         // world units per second
    float startSize = 0.2f;       // world units
    float directionDegrees = 90;  // 90: up
    float spreadDegrees = 360;    // 360: every direction
    float emitterRadius = 0;
    Vec2 gravity{0, 0};  // world units per second squared
    bool fadeOut = true;
    int maxParticles = 1000;
    std::shared_ptr<Texture> texture;  // nullptr: a soft round dot

    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }

    // Starts emitting (from where the cycle stands).
    void play(bool withChildren = true);
    // Stops emitting; living particles fly on until they die.
    void stop(bool withChildren = true);
    // Back to time 0 with no particles, then plays: this system and, when
    // asked, every particle system below its object.
    void restart(bool withChildren = true);
    // Removes all living particles.
    void clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle

    // Advances the simulation (called from onUpdate with the frame time).
    void simulate(float dt);

    void drawWorld(DrawContext& ctx) override;

    struct Particle {
        Vec2 position, velocity;
        Color color;
        float size = 0;
        float age = 0, lifetime = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    template <class F>
    void forEach(bool withChildren, F fn);
    void emit(int count);

    Color startColor_{1, 1, 1, 1};
    std::vector<Particle> particles_;
    float time_ = 0;
    float pending_ = 0;  // fractional particles carried to the next frame
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDone_ = false;
    bool awoken_ = false;
    std::mt19937 rng_{12345};
};

}  // namespace engine
