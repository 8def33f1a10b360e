#pragma once
// An upright capsule that a controller moves by a displacement: it stops at solid colliders and
// slides along walls and slopes (collide-and-slide on convex sweeps), steps up onto ledges no
// higher than `stepOffset`, and will not walk up a slope steeper than `slopeLimit`. Trigger volumes
// never block it, but it is in the world like any collider, so they report it entering and leaving.
//
// Disabling the component takes the capsule out of the world (a teleport disables it, moves the
// object and enables it again); Move does nothing while it is out.
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class CharacterCollider : public Collider {
public:
    // What the last Move touched.
    enum Flags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;  // degrees from level that still count as ground
    float skinWidth = 0.01f;  // gap kept to what it touches, so the next sweep starts clear
    LayerMask collisionMask = LayerMask::All();

    ColliderShape WorldShape(Vec3 lossyScale) const override;

    // Moves the object by `displacement` (world units) and returns what it touched.
    uint32_t Move(Vec3 displacement);

    // The last Move ended with ground below.
    bool isGrounded() const { return (collisionFlags & Below) != 0; }
    uint32_t collisionFlags = None;
    // Distance actually travelled by the last Move, per second of the frame it ran in.
    Vec3 velocity{0.f};

private:
    struct Sweep;
    float WorldRadius() const;
    float WorldHalfSegment() const;
};

}  // namespace eng
