#pragma once
// An oriented box; `size` is its full extent along the object's local axes, before scale.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size{1.f};

    ColliderShape WorldShape(Vec3 lossyScale) const override;
};

}  // namespace eng
