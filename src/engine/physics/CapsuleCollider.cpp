/*
 * Scales a capsule to world size, treating a direction outside 0 to 2 as Y.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace eng {

ColliderShape CapsuleCollider::WorldShape(Vec3 lossyScale) const {
    const Vec3 s = glm::abs(lossyScale);
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(radius) * across;
    // Radius 0.5, height 2 and scale (3, 1, 1) along Y give radius 1.5 and height 3, a sphere.
    shape.height = std::max(std::abs(height) * s[axis], 2.f * shape.radius);
    return shape;
}

}  // namespace eng
