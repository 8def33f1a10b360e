#pragma once
// The scene's collision world: every enabled collider, the queries over them, and trigger events.
// Added once per scene: `scene.AddSystem(std::make_unique<PhysicsWorld>())`, before its colliders
// are enabled (a collider enabled earlier stays out until it is enabled again).
//
// Transforms. A collider takes its object's world position, rotation and scale, and its own fields
// (center, size, isTrigger, ...), at the first sync after it joins and again whenever its object
// or a parent moves; a sync runs before each frame's ticks and before every query, so an object
// moved earlier in the frame is found where it now is. Nothing is re-read for colliders that did
// not move; Collider::Refresh asks for fields changed on a collider that stays put.
//
// Colliders never move by themselves: Bullet keeps them as fixed bodies that never pair with each
// other. Bodies that join in one go (a loaded farm) enter the tree together, in random order, so
// the tree stays shallow whatever order they come in.
//
// Triggers. A pair of colliders on different objects, at least one of them a trigger, whose shapes
// overlap is "touching". When a pair starts touching, every live component of each object (enabled
// or not, so a component can switch itself on in response) gets OnTriggerEnter(the other object's
// collider); when it stops, OnTriggerExit. Touching is checked before each frame's ticks, so a
// pair that meets and parts within one frame reports nothing; only colliders that moved, joined or
// changed since the last check are tested (a trigger switched off is noticed there too), against
// what they overlap and what they touched. A pair also stops touching, with exit events sent at
// once, when either collider leaves the world: disabled, destroyed, or its object deactivated.
// Layers do not filter triggers. Events raised while others are being delivered wait their turn,
// so every pair sees enter before its exit. Of a pair, the object whose collider joined the world
// first hears first.
//
// Bodies that move by themselves share this world: the character collider sweeps through it and
// rigid bodies (Rigidbody) are simulated in it; both reach Bullet through detail::BulletWorldOf.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace eng {

class Collider;
class PhysicsWorld;

namespace detail {
struct ColliderBody;
// The Bullet world underneath, for the physics library's own movers (character collider, rigid bodies).
btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world);
// The collider's Bullet body while it is in a world, else null.
ColliderBody* BodyOf(const Collider& collider);
}  // namespace detail

class PhysicsWorld final : public SceneSystem {
public:
    // Longest ray; a longer or infinite maximum distance is cut to this.
    static constexpr float kMaxRayDistance = 100000.f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void BeforeTick(Scene&) override;

    // Brings every collider to its object's current placement now (only those that moved cost).
    void SyncTransforms();

    // The nearest collider on `mask` that the ray enters within `maxDistance`; a collider that
    // holds the ray's origin is not hit. A ray with no direction hits nothing. `hit` is cleared
    // when nothing is hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // The first collider on `mask` that a sphere of `radius` touches as its centre moves from
    // `origin` along `direction` up to `maxDistance`; `hit.distance` is how far the centre got.
    // A collider the sphere already overlaps at the start is hit at distance 0.
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                    LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider on `mask` whose shape is within `radius` of `center` (touching counts), each
    // once, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // The same into `buffer`: writes at most `capacity` colliders (the first found) and returns how
    // many it wrote. Reuses its own storage, so steady use allocates nothing.
    int OverlapSphereNonAlloc(Vec3 center, float radius, Collider** buffer, int capacity, LayerMask mask,
                              QueryTriggers triggers = QueryTriggers::Collide);

    size_t colliderCount() const;
    // Pairs touching as of the last check.
    size_t touchingPairCount() const;
    // Levels of the deepest path in the broadphase tree, as of the last sync (0 when empty).
    int treeDepth() const;
    // Pairs Bullet's broadphase keeps: only bodies that move by themselves make any.
    size_t broadphasePairCount() const;

private:
    friend class Collider;
    friend btDiscreteDynamicsWorld& detail::BulletWorldOf(PhysicsWorld&);
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider, bool notify);
    void UpdateTriggers();
    void DeliverEvents();

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
