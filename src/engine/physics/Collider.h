#pragma once
// Base of the collision shapes placed on objects. A collider is in its scene's PhysicsWorld while
// it is enabled on an active object (it joins in OnEnable and leaves in OnDisable/OnDestroy), and
// follows its object's world position, rotation and scale; `center` is an offset in the object's
// local space. With no PhysicsWorld in the scene a collider does nothing (one warning). Its fields
// are read when it joins (values set right after AddComponent count) and whenever its object moves;
// after changing them on a collider that stays put, call Refresh.
//
// A trigger (`isTrigger`) is a volume that queries may skip and that reports overlaps: see
// PhysicsWorld for when OnTriggerEnter / OnTriggerExit are sent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

class PhysicsWorld;
class Collider;
namespace detail {
struct ColliderBody;
ColliderBody* BodyOf(const Collider& collider);
}  // namespace detail

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.f};

    ~Collider() override;

    // The object this collider sits on (and moves with).
    GameObject& attachedObject() const { return gameObject(); }
    // Its object's layer, read when a query runs.
    int layer() const;
    // In a physics world now (enabled on an active object in a scene that has one).
    bool inWorld() const { return body_ != nullptr; }

    // Re-reads center, size, isTrigger and the rest before the next frame or query.
    void Refresh();

    // The shape once `lossyScale` (the object's world scale) is applied.
    virtual ColliderShape WorldShape(Vec3 lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend detail::ColliderBody* detail::BodyOf(const Collider&);
    void Leave(bool notify);

    PhysicsWorld* world_ = nullptr;
    detail::ColliderBody* body_ = nullptr;
};

}  // namespace eng
