#pragma once
// A body that Bullet moves: a box (`size`, centred at `center` in the object's space) of `mass`.
// Kinematic, it follows its object (an animated limb); simulated, its object follows it (a limp
// limb that falls, tumbles and is pushed). Switching is instant and keeps the current pose.
//
// Bodies collide with the world's solid colliders but never with each other nor with trigger
// volumes; a CharacterJoint ties two of them together. Queries (rays, overlaps) do not see them.
// The scene steps them before each frame's ticks (RigidbodySystem).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RigidbodySystem;

class Rigidbody : public Component {
public:
    float mass = 1.f;
    Vec3 size{0.2f};
    Vec3 center{0.f};
    float drag = 0.05f;
    float angularDrag = 0.3f;

    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    // An instant change of velocity by impulse / mass; does nothing while kinematic.
    void AddImpulse(Vec3 impulse);
    Vec3 velocity() const;
    // In the scene's physics world now.
    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Body;

private:
    friend class RigidbodySystem;
    std::unique_ptr<Body> body_;
    RigidbodySystem* system_ = nullptr;
    bool kinematic_ = true;
};

}  // namespace eng
