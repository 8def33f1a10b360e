/*
 * Runs a particle effect from spawn to death. Play resets the clocks and releases a burst; each
 * tick then goes through Simulate, which moves the living particles, removes the expired ones and
 * spawns what the rate owes. Spawn places particles in world space, so those already flying do not
 * follow the object when it moves. While enabled, the emitter is registered with the scene's
 * render world.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace eng {

float ParticleEmitter::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleEmitter::RandomRange(float a, float b) {
    return a + (b - a) * Random01();
}

Vec3 ParticleEmitter::RandomInSphere() {
    // Draws points in a cube until one falls inside the sphere, which keeps them evenly spread;
    // about half are accepted.
    for (;;) {
        const Vec3 p{RandomRange(-1.f, 1.f), RandomRange(-1.f, 1.f), RandomRange(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

float ParticleEmitter::Spread(float value, float share) {
    return value * (1.f + RandomRange(-share, share));
}

// Effects draw from a generator of their own: how many particles a frame makes depends on the
// frame's length, and must never change what the game's shared generator gives the game. Each
// emitter starts from its own address, so no two look alike and nothing global is kept.
ParticleEmitter::ParticleEmitter() {
    const auto bits = reinterpret_cast<uintptr_t>(this);
    // The lowest bits are dropped because alignment tends to make them alike. The last bit is set
    // because a zero state would make Random01 return zero forever.
    rng_ = static_cast<uint32_t>((bits >> 4) * 2654435761u) | 1u;
}

void ParticleEmitter::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}

void ParticleEmitter::OnDisable() {
    if (auto* w = scene().GetSystem<RenderWorld>()) w->Remove(*this);
}

void ParticleEmitter::OnStart() {
    if (playOnAwake) Play();
}

void ParticleEmitter::OnTick() {
    Simulate(Time::deltaTime());
}

void ParticleEmitter::Play() {
    emitting_ = true;
    // Particles still alive from an earlier play are kept.
    elapsed_ = 0.f;
    owed_ = 0.f;
    Spawn(burst);
}

void ParticleEmitter::Stop() {
    emitting_ = false;
}

float ParticleEmitter::Scale() const {
    if (!scaleWithObject) return 1.f;
    const Vec3 s = glm::abs(transform().lossyScale());
    return std::max({s.x, s.y, s.z});
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    // Halfway through its life, a particle with sizes 0.1 to 0 and factor 1 measures 0.05.
    const float t = p.life > 0.f ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
    return (startSize + (endSize - startSize) * t) * p.size;
}

void ParticleEmitter::Spawn(int count) {
    const float scale = Scale();
    const Vec3 origin = transform().position();
    const Quat turn = transform().rotation();
    const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : kUp;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        Vec3 offset = RandomInSphere() * radius * scale;
        // Flattened before the object's rotation, so the disc tilts with the object.
        if (flatShape) offset.y = 0.f;
        p.position = origin + turn * offset;
        // A direction within the cone around the axis.
        const float cone = glm::radians(std::clamp(spread, 0.f, 180.f));
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone
        // instead of crowding its axis. A spread of 180 covers the whole sphere.
        const float cosT = 1.f - RandomRange(0.f, 1.f) * (1.f - std::cos(cone));
        const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
        const float phi = RandomRange(0.f, 6.2831853f);
        const Quat toAxis = FromToRotation(kUp, axis);
        const Vec3 d = toAxis * Vec3{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
        p.velocity = turn * d * Spread(speed, speedSpread) * scale;
        p.life = std::max(0.01f, Spread(lifetime, lifetimeSpread));
        p.size = Spread(scale, sizeSpread);
        p.spin = RandomRange(0.f, 360.f);
        p.spinSpeed = RandomRange(-spinSpeed, spinSpeed);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.f) return;
    const float scale = Scale();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * scale * dt;
        // The floor at zero makes strong drag on a long frame stop a particle rather than reverse
        // it.
        p.velocity *= std::max(0.f, 1.f - drag * dt);
        p.position += p.velocity * dt;
        p.spin += p.spinSpeed * dt;
    }
    // Expired particles go before Spawn runs, which frees their room under `maxParticles`.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!emitting_) return;
    elapsed_ += dt;
    owed_ += rate * dt;
    // A rate of 30 over 0.05 seconds owes 1.5: one spawns now and 0.5 is carried over.
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Spawn(due);
    if (elapsed_ >= duration) {
        if (loop) {
            // Keeps the overshoot so cycles stay in step. The lower limit avoids dividing by a
            // zero duration.
            elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
            Spawn(burst);
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace eng
