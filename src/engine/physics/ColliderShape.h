#pragma once
// The world-space size of a collider's shape once its object's scale is applied: what the physics
// world builds its collision shape from. Plain data, so colliders need no physics library types.
#include "engine/core/Math.h"

namespace eng {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;     // Sphere, Capsule
    float height = 2.f;      // Capsule: end to end, caps included
    int axis = 1;            // Capsule: 0 = X, 1 = Y, 2 = Z

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace eng
