/*
 * Halves the scaled size, made positive so that mirrored objects work too.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

ColliderShape BoxCollider::WorldShape(Vec3 lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size * lossyScale) * 0.5f;
    return s;
}

}  // namespace eng
