#pragma once
// A particle effect simulated on the CPU and drawn instanced with the meshes: each particle is one
// instance of `mesh` in `material`, turned to face the camera. A burst when it starts playing, a
// steady `rate` while it emits; particles fly from within `radius` along `direction` (spreading up
// to `spread` degrees), fall with `gravity`, slow with `drag`, and grow or shrink from `startSize`
// to `endSize` over their life. Sizes are in world units unless `scaleWithObject` makes them grow
// with the object's scale. Runs on game time: it stands still while the game is paused.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialRef.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.f;
    float life = 1.f;
    float size = 1.f;  // the particle's own factor, times the size curve
    float spin = 0.f;  // degrees about the view axis
    float spinSpeed = 0.f;
};

class ParticleEmitter : public Component {
public:
    ParticleEmitter();

    std::string mesh = "Star:4";
    MaterialRef material;
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.f;  // seconds of emission per play (per cycle when looping)
    int burst = 0;         // particles at the start of each play or cycle
    float rate = 0.f;      // particles per second while emitting
    float lifetime = 1.f;
    float lifetimeSpread = 0.3f;  // share of the lifetime drawn at random either way
    float speed = 1.f;
    float speedSpread = 0.5f;
    Vec3 direction{0.f, 1.f, 0.f};
    float spread = 30.f;     // degrees from `direction`
    float radius = 0.f;      // particles start within this sphere
    bool flatShape = false;  // ... or within this disc on the ground
    float gravity = 0.f;     // metres per second squared, downward
    float drag = 0.f;        // share of speed lost per second
    float startSize = 0.1f;
    float endSize = 0.f;
    float sizeSpread = 0.3f;
    float spinSpeed = 0.f;  // degrees per second, either way at random
    int maxParticles = 256;
    bool scaleWithObject = false;
    // Streaks (rain): each particle is drawn as long as `stretch` seconds of its motion plus its size,
    // `startSize`/`endSize` wide, along its motion; 0 draws the plain facing picture.
    float stretch = 0.f;
    // Particles nearer the camera than this are left out (rain that would streak across the lens).
    float hideWithin = 0.f;

    void Play();
    // No new particles; those alive finish their lives.
    void Stop();
    bool emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // The size of a particle now, in world units.
    float SizeOf(const Particle& p) const;

    void OnStart() override;
    void OnTick() override;
    void OnEnable() override;
    void OnDisable() override;

    // Advances the effect by `dt` seconds (the frame tick does it with the game's delta time).
    void Simulate(float dt);

    BOOST_DESCRIBE_CLASS(ParticleEmitter, (Component),
                         (mesh, material, playOnAwake, loop, duration, burst, rate, lifetime, lifetimeSpread,
                          speed, speedSpread, direction, spread, radius, flatShape, gravity, drag, startSize,
                          endSize, sizeSpread, spinSpeed, maxParticles, scaleWithObject, stretch, hideWithin),
                         (), ())

private:
    friend class DrawList;
    void Spawn(int count);
    float Scale() const;
    float Random01();
    float RandomRange(float a, float b);
    Vec3 RandomInSphere();
    float Spread(float value, float share);

    uint32_t rng_ = 1;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0.f;
    float owed_ = 0.f;  // fractional particles carried to the next frame
    size_t index_ = SIZE_MAX;
    std::string resolvedMesh_;
    std::string resolvedMaterial_;
    const struct Mesh* meshPtr_ = nullptr;
    struct Material* materialPtr_ = nullptr;
};

}  // namespace eng
