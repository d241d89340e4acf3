/*
 * Ages, moves, spawns and draws particles kept in one flat vector. Each frame onUpdate hands the
 * clock's delta to simulate, which moves the living, erases the dead and then lets emit append
 * newborns; drawParticles reads the same vector and turns each visible particle into a quad. Two
 * flags steer this: emitting_ lets new particles appear, while playing_ stays set until emission
 * has ended and the vector is empty. The control methods just change flags, counters and the
 * vector, through forEach when children are to follow.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Layout.h"

namespace engine {

namespace {

std::shared_ptr<Texture> softDot() {
    // Held for the whole process (never freed: textures may outlive statics).
    static auto* dot = new std::shared_ptr<Texture>([] {
        platform::Image img;
        img.width = img.height = 32;
        img.rgba.resize(std::size_t(32) * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Pixel centres map to -1..1 around the middle: x = 0 gives 0.5 / 16 - 1 = -0.97
                // and x = 31 gives 0.97, so the dot is symmetric.
                float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = &img.rgba[std::size_t(y * 32 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // Squaring softens the rim: halfway out a is 0.5, and the alpha byte is 0.25 *
                // 255, cut to 63.
                p[3] = std::uint8_t(a * a * 255);
            }
        return Texture::create(std::move(img), "particle");
    }());
    return *dot;
}

}  // namespace

template <class F>
void ParticleSystem::forEach(bool withChildren, F fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // This system comes first: allInChildren searches its own object first.
    for (ParticleSystem* ps : object()->components().allInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::play(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        ps.playing_ = true;
        ps.emitting_ = true;
    });
}

void ParticleSystem::stop(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) { ps.emitting_ = false; });
}

void ParticleSystem::clear(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// Unlike play, this rewinds the cycle. A finished one-shot system rests with time_ at duration and
// burstDone_ set, so play alone would leave it no time to emit in.
void ParticleSystem::restart(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        ps.time_ = 0;
        ps.pending_ = 0;
        ps.burstDone_ = false;
        ps.playing_ = true;
        ps.emitting_ = true;
    });
}

void ParticleSystem::onEnable() {
    // awoken_ limits this to the first enable: switching the object off and on later neither
    // replays nor prewarms.
    if (playOnAwake && !awoken_) {
        play(false);
        if (prewarm) {
            // As if it had been playing for one cycle already.
            constexpr float kStep = 1.0f / 30;
            for (float t = 0; t < duration; t += kStep) simulate(kStep);
        }
    }
    awoken_ = true;
}

void ParticleSystem::onUpdate() {
    simulate(float(engine().clock().deltaTime()));
}

bool ParticleSystem::inUiSpace() const {
    return transform().hasRect();
}

float ParticleSystem::unitScale() const {
    // abs keeps a mirrored (negative) scale from giving negative sizes and speeds.
    return inUiSpace() ? std::abs(transform().lossyScale().x) : 1.0f;
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    // A UI element is placed by its canvas's layout, which may not have run
    // since the element was made or moved (its first frame).
    if (inUiSpace()) syncLayout(*object());
    const Vec3 origin = transform().worldPosition();
    const float unit = unitScale();
    std::uniform_real_distribution<float> unit01(0.0f, 1.0f);
    const float deg = std::numbers::pi_v<float> / 180.0f;
    // At the cap the rest of the count is dropped, not postponed: simulate has already taken it
    // out of pending_.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120.
        float angle = (directionDegrees + (unit01(rng_) - 0.5f) * spreadDegrees) * deg;
        Particle p;
        p.position = {origin.x, origin.y};
        if (emitterRadius > 0) {
            float a = unit01(rng_) * 2 * std::numbers::pi_v<float>;
            // The square root spreads births evenly over the disc: a draw of 0.25 lands at half
            // the radius, which encloses a quarter of the area. Without it particles would crowd
            // the centre.
            float r = emitterRadius * unit * std::sqrt(unit01(rng_));
            p.position = p.position + Vec2{std::cos(a) * r, std::sin(a) * r};
        }
        p.velocity = {std::cos(angle) * startSpeed * unit, std::sin(angle) * startSpeed * unit};
        p.color = startColor_;
        p.size = startSize * unit;
        // The floor keeps age / lifetime in drawParticles from dividing by zero.
        p.lifetime = std::max(0.001f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    const Vec2 fall = gravity * unitScale();
    // Living particles move before any are born, so those emitted in this step keep age 0 at their
    // birth spot.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + fall * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    if (emitting_) {
        if (!burstDone_) {
            emit(burst);
            burstDone_ = true;
        }
        float step = dt;
        // A one-shot cycle emits for just the time left: at time_ 4.9 of 5, a dt of 0.25 counts as
        // 0.1.
        if (!looping) step = std::min(dt, std::max(0.0f, duration - time_));
        pending_ += emissionRate * step;
        // With rate 10 and steps of 0.25 s, 2.5 particles are due: 2 are born and 0.5 is carried,
        // so the next step makes 3.
        int whole = static_cast<int>(pending_);
        pending_ -= float(whole);
        emit(whole);
        time_ += dt;
        if (time_ >= duration) {
            if (looping) {
                // The overshoot carries into the next cycle (5.1 of 5 becomes 0.1), and the floor
                // keeps fmod from a zero divisor. However many cycles one long step spans, a
                // single burst follows, on the next step.
                time_ = std::fmod(time_, std::max(0.001f, duration));
                burstDone_ = false;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::drawWorld(DrawContext& ctx) {
    drawParticles(ctx, 1);
}

void ParticleSystem::drawParticles(DrawContext& ctx, float alpha) {
    if (particles_.empty() || alpha <= 0) return;
    std::shared_ptr<Texture> tex = texture ? texture : softDot();
    TextureId id = tex->id(ctx.renderer());
    for (const Particle& p : particles_) {
        Color c = p.color;
        c.a *= alpha;
        if (fadeOut) {
            float left = 1.0f - p.age / p.lifetime;
            // With lifetime 2 and age 1.7, left is 0.15 and the alpha is halved.
            c.a *= std::clamp(left / 0.3f, 0.0f, 1.0f);  // fades over the last 30 %
        }
        if (c.a <= 0) continue;
        float h = p.size * 0.5f;
        ctx.quad(
            id,
            {Vec2{p.position.x - h, p.position.y + h}, Vec2{p.position.x + h, p.position.y + h},
             Vec2{p.position.x + h, p.position.y - h}, Vec2{p.position.x - h, p.position.y - h}},
            c, drawMaterial());
    }
}

}  // namespace engine
