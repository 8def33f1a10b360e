#pragma once
// A capsule along one local axis (`direction`: 0 = X, 1 = Y, 2 = Z). `height` is end to end with
// the caps included; a height below twice the radius makes it a sphere. The height follows the
// scale along the axis, the radius the larger of the other two.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    ColliderShape WorldShape(Vec3 lossyScale) const override;
};

}  // namespace eng
