/*
 * Switches a character between animation and physics, then brings it back to its feet. Enable
 * frees the bodies, PushPlayer throws them, and PlayStandingUp moves the parent to where the hips
 * came to rest before starting the matching animation. The animator's end event then runs the
 * callback given to PlayStandingUp. Disable makes the bodies kinematic again; PlayStandingUp only
 * clears the ragdoll flag.
 */
#include "game/actors/RagdollHelper.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerState.h"

namespace game {

namespace {
// The name of the event that ends both stand-up states in the character's animation.
constexpr const char* kStandUpEnded = "StandUpEnded";
}  // namespace

void RagdollHelper::OnCreate() {
    CollectBodies();
    if (eng::Animator* a = _animator.get())
        endListener_ = a->On(kStandUpEnded, [this] { OnStandingUpAnimationEnded(); });
}

void RagdollHelper::OnDestroy() {
    // The listener captures this object, so it must be removed before the object is gone.
    if (eng::Animator* a = _animator.get(); a && endListener_) a->Off(endListener_);
    endListener_ = 0;
}

void RagdollHelper::CollectBodies() {
    // This is a snapshot: bodies added to the hierarchy later are not switched or pushed until it
    // is taken again.
    _rigidbodies = gameObject().GetComponentsInChildren<eng::Rigidbody>(true);
}

void RagdollHelper::Initialize(eng::GameObject* parent, eng::Animator* animator) {
    CollectBodies();
    _parent = parent;
    // The listener id belongs to the old animator, so it is removed before the reference is
    // replaced. Otherwise the old animator would keep calling into this object.
    if (eng::Animator* old = _animator.get(); old && endListener_) old->Off(endListener_);
    _animator = animator;
    endListener_ = animator ? animator->On(kStandUpEnded, [this] { OnStandingUpAnimationEnded(); }) : 0;
    if (animator && animator->hipsBone) _hipsBone = animator->hipsBone;
}

bool RagdollHelper::isFrontUp() const {
    const eng::GameObject* hips = _hipsBone.get();
    // The sign of the hips' up axis against world up decides which side is up. Without a hips bone
    // the answer is false, which selects "BackStandUp".
    return hips && glm::dot(hips->transform().up(), eng::kUp) > 0.f;
}

void RagdollHelper::Enable() {
    for (eng::Rigidbody* body : _rigidbodies) body->SetKinematic(false);
    if (Player* p = _player.get(); p && p->playerState) p->playerState->isRagdoll = true;
}

void RagdollHelper::Disable() {
    for (eng::Rigidbody* body : _rigidbodies) body->SetKinematic(true);
    if (Player* p = _player.get(); p && p->playerState) p->playerState->isRagdoll = false;
}

void RagdollHelper::PushPlayer(eng::Vec3 originPoint, float forceMagnitude) {
    const eng::GameObject* parent = _parent.get();
    if (!parent) return;
    eng::Vec3 dir = parent->transform().position() - originPoint;
    const float length = glm::length(dir);
    // An origin right at the parent gives a zero direction, hence no push, instead of a division
    // by zero.
    dir = length > 1e-5f ? dir / length : eng::Vec3(0.f);
    // Each body gets the full impulse in the same direction, so the total push grows with the
    // number of bodies.
    for (eng::Rigidbody* body : _rigidbodies) body->AddImpulse(dir * forceMagnitude);
}

void RagdollHelper::AdjustParentRotationToHipsBone() {
    eng::GameObject* parent = _parent.get();
    eng::GameObject* hips = _hipsBone.get();
    if (!parent || !hips) return;
    // The hips' world pose is saved because turning the parent carries its children along; it is
    // written back at the end so the visible body stays put.
    const eng::Vec3 hipsPosition = hips->transform().position();
    const eng::Quat hipsRotation = hips->transform().rotation();
    eng::Vec3 facing = hips->transform().up();
    // The body axis points opposite ways along the floor when lying face up and face down, so it
    // is flipped for one of them.
    if (isFrontUp()) facing = -facing;
    facing.y = 0.f;
    const float length = glm::length(facing);
    facing = length > 1e-5f ? facing / length : eng::Vec3(0.f);
    const eng::Quat fromTo = eng::FromToRotation(parent->transform().forward(), facing);
    parent->transform().SetRotation(parent->transform().rotation() * fromTo);
    hips->transform().SetPositionAndRotation(hipsPosition, hipsRotation);
}

void RagdollHelper::AdjustParentPositionToHipsBone() {
    eng::GameObject* parent = _parent.get();
    eng::GameObject* hips = _hipsBone.get();
    if (!parent || !hips) return;
    const eng::Vec3 hipsPosition = hips->transform().position();
    // The parent goes to the hips first because the ground ray starts from the parent's position.
    parent->transform().SetPosition(hipsPosition);
    AdjustParentPositionRealtiveGround();
    hips->transform().SetPosition(hipsPosition);
}

void RagdollHelper::AdjustParentPositionRealtiveGround() {
    eng::GameObject* parent = _parent.get();
    if (!parent) return;
    eng::RaycastHit hit;
    const eng::Vec3 from = parent->transform().position();
    // Only the height changes. If nothing is hit within kGroundProbe, the parent stays at hip
    // height.
    if (eng::Physics::Raycast(eng::Ray{from, -eng::kUp}, hit, kGroundProbe, _groundLayer))
        parent->transform().SetPosition({from.x, hit.point.y, from.z});
}

void RagdollHelper::PlayStandingUp(std::function<void()> callback) {
    const bool faceUp = isFrontUp();
    AdjustParentRotationToHipsBone();
    AdjustParentPositionToHipsBone();
    // Stored before Play, so an end event from this animation finds the new callback.
    _standingUpCallback = std::move(callback);
    if (eng::Animator* a = _animator.get()) a->Play(faceUp ? "ForwardStandUp" : "BackStandUp");
    if (Player* p = _player.get(); p && p->playerState) p->playerState->isRagdoll = false;
}

void RagdollHelper::OnStandingUpAnimationEnded() {
    // The callback is kept after the call and is replaced by the next PlayStandingUp.
    if (_standingUpCallback) _standingUpCallback();
}

}  // namespace game
