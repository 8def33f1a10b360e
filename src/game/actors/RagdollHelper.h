#pragma once
// A character's limp body: its limbs' rigid bodies switched between animated (kinematic) and
// physical, pushed away from a blow, and the stand-up that first brings the character's root to
// where the body lies (turned to the way the hips face, on the ground) and then plays the stand-up
// animation for face up or face down.
#include <functional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

namespace game {

class Player;

class RagdollHelper : public eng::Component {
public:
    static constexpr float kGroundProbe = 10.f;

    std::vector<eng::Rigidbody*> _rigidbodies;
    eng::Ref<eng::GameObject> _parent;
    eng::Ref<eng::GameObject> _hipsBone;
    eng::Ref<eng::Animator> _animator;
    std::function<void()> _standingUpCallback;
    eng::LayerMask _groundLayer = eng::LayerMask::All();
    eng::Ref<Player> _player;

    // The hips' up axis points up: the body lies face up.
    bool isFrontUp() const;

    void Initialize(eng::GameObject* parent, eng::Animator* animator);
    void Enable();
    void Disable();
    void PlayStandingUp(std::function<void()> callback);
    void OnStandingUpAnimationEnded();
    void PushPlayer(eng::Vec3 originPoint, float forceMagnitude);
    void AdjustParentRotationToHipsBone();
    void AdjustParentPositionToHipsBone();
    void AdjustParentPositionRealtiveGround();

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(RagdollHelper, (eng::Component),
                         (_parent, _hipsBone, _animator, _groundLayer, _player), (), ())

private:
    void CollectBodies();
    uint64_t endListener_ = 0;
};

}  // namespace game
