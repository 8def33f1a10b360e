/*
 * Carries a collider's settings and its object's world transform over to a Bullet collision
 * object. Sync compares the current values with those of the last sync, rebuilds or moves only
 * what differs, and returns the differences as bits, from which the world decides what to refresh.
 * EnsureShape covers a body whose first sync was refused, since Bullet needs a shape to work out
 * bounds.
 */
#include "engine/physics/ColliderBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeRaycast.h"

namespace eng::detail {

namespace {

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vec3(kMinShapeExtent))));
            // No margin: the box keeps sharp corners and its exact size in every test.
            box->setMargin(0.f);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinShapeExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinShapeExtent);
            const float cylinder = std::max(s.height - 2.f * r, 0.f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

}  // namespace

unsigned ColliderBody::Sync() {
    Collider& c = *collider;
    unsigned change = None;
    // Handled ahead of the placement check, so a trigger change is reported even when the pose is
    // refused.
    if (c.isTrigger != isTrigger) {
        isTrigger = c.isTrigger;
        // Rigid bodies pass through trigger volumes; the volumes only report.
        int flags = object.getCollisionFlags();
        flags = isTrigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                          : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.setCollisionFlags(flags);
        change |= Trigger;
    }
    layer = c.layer();
    const Transform& t = c.transform();
    const Vec3 scale = t.lossyScale();
    const Quat rot = t.rotation();
    const Vec3 pos = t.position() + rot * (c.center * scale);
    const ColliderShape desc = c.WorldShape(scale);
    const bool shapeOk = Finite(desc.halfExtents) && std::isfinite(desc.radius) && std::isfinite(desc.height);
    if (!Finite(pos) || !Finite(rot) || !shapeOk) {
        if (!warnedBadPose) {
            warnedBadPose = true;
            Log::Warning("collider on '{}' has a non-finite placement or size; kept where it was",
                         c.gameObject().name());
        }
        return change;
    }
    // Without the null test, a first shape equal to the default shapeDesc would never be built.
    const bool shapeChanged = !shape || !(desc == shapeDesc);
    const bool moved = pos != position || rot != rotation;
    if (!shapeChanged && !moved) return change;
    if (shapeChanged) {
        shapeDesc = desc;
        // The object holds only a raw pointer to the shape, so it must be given the new one at
        // once.
        shape = BuildShape(desc);
        object.setCollisionShape(shape.get());
        change |= Shape;
    }
    position = pos;
    rotation = rot;
    inverseRotation = glm::inverse(rot);
    object.setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
    // Placement is set for a change of size alone too, because that also alters the bounds.
    return change | Placement;
}

void ColliderBody::EnsureShape() {
    if (shape) return;
    shape = BuildShape(shapeDesc);
    object.setCollisionShape(shape.get());
}

}  // namespace eng::detail
