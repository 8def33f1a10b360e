#pragma once
// The Bullet side of one collider in a PhysicsWorld: its collision object and shape, and the
// placement it was last synced to. Internal to the physics library.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

class Collider;

namespace detail {

struct ColliderBody {
    Collider* collider = nullptr;
    uint64_t id = 0;   // join order; never reused, so pair keys cannot alias
    size_t index = 0;  // in the world's list
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape shapeDesc;
    Vec3 position{0.f};
    Quat rotation = Identity();
    bool warnedBadPose = false;

    // Takes the collider's current world placement and size; true when either changed (the
    // caller then refreshes the broadphase bounds). A non-finite placement is refused once with a
    // warning and the last good one kept.
    bool Sync();
    // Gives the object a shape even if the first sync was refused.
    void EnsureShape();
};

}  // namespace detail
}  // namespace eng
