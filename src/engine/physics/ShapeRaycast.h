#pragma once
// Exact ray, point and sphere tests against a collider shape in its own frame (centred at the origin,
// unrotated). The world's broadphase picks the candidates; these decide the hit.
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace eng::detail {

// Smallest size a shape keeps, so a flat box or a point sphere still has a surface.
inline constexpr float kMinShapeExtent = 1e-4f;

// Where a ray from `origin` along the unit `direction` first enters the shape within `maxDistance`:
// the distance and the outward normal there. A ray that starts inside the shape does not hit it.
bool RaycastShape(const ColliderShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                  Vec3& normal);

// Whether a point lies inside the shape or on its surface.
bool ShapeContains(const ColliderShape& shape, Vec3 point);

// Whether a sphere of `radius` at `center` overlaps the shape (touching counts).
bool SphereTouchesShape(const ColliderShape& shape, Vec3 center, float radius);

}  // namespace eng::detail
