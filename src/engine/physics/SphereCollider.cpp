/*
 * Turns radius and scale into a sphere shape, signs dropped: 0.5 under (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace eng {

ColliderShape SphereCollider::WorldShape(Vec3 lossyScale) const {
    const Vec3 s = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return shape;
}

}  // namespace eng
