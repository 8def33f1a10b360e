#pragma once
// Poses a simple-part character from its animation state, after the animation has stepped: a walk
// cycle whose swing and pace follow "Magnitude" and "MovementAnimationSpeed", arms held out while
// carrying, the jump, the ladder climb, the push, lying down in death, and the two stand-ups, which
// blend the limbs from where the limp body left them back to standing. While the body is limp
// (the animation is off) the physics moves the limbs and the pose leaves them alone.
#include <array>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
}

namespace game {

class CharacterPose : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::GameObject> body;  // the whole figure: tipped over when dying
    eng::Ref<eng::GameObject> hips;
    eng::Ref<eng::GameObject> torso;
    eng::Ref<eng::GameObject> head;
    eng::Ref<eng::GameObject> armL;
    eng::Ref<eng::GameObject> armR;
    eng::Ref<eng::GameObject> legL;
    eng::Ref<eng::GameObject> legR;
    float swingDegrees = 35.f;
    float stepsPerSecond = 1.6f;

    float phase() const { return phase_; }

    void OnCreate() override;
    void OnLateTick() override;

    BOOST_DESCRIBE_CLASS(CharacterPose, (eng::Component),
                         (animator, body, hips, torso, head, armL, armR, legL, legR, swingDegrees,
                          stepsPerSecond),
                         (), ())

private:
    enum Part { Body, Hips, Torso, Head, ArmL, ArmR, LegL, LegR, kParts };
    struct Pose {
        eng::Vec3 position{0.f};
        eng::Quat rotation = eng::Identity();
    };

    eng::GameObject* PartObject(int part) const;
    float Float(const char* name) const;
    bool Bool(const char* name) const;
    void Capture(std::array<Pose, kParts>& out) const;

    std::array<Pose, kParts> rest_{};
    std::array<Pose, kParts> from_{};  // the limp pose a stand-up starts from
    bool standing_ = false;
    float phase_ = 0.f;
    float dying_ = 0.f;  // 0 standing .. 1 lying
};

}  // namespace game
