#pragma once
// A sphere. Under a non-uniform scale it stays a sphere, scaled by the largest axis.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape WorldShape(Vec3 lossyScale) const override;
};

}  // namespace eng
