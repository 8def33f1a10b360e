#pragma once
// The real player's wanted move (x strafe, z forward, from the input) and its speed factor, which
// also sets how fast the movement animations play.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
}

namespace game {

class PlayerCharacteristic;

class PlayerMovement : public eng::Component {
public:
    eng::Vec3 direction{0.f};
    float currentMoveSpeed = 1.f;

    void SetSpeed(float speed);
    // Writes the speed to the animation's "MovementAnimationSpeed".
    void UpdateAnimationSpeed();
    float DefaultSpeed() const;

    void OnCreate() override;

    BOOST_DESCRIBE_CLASS(PlayerMovement, (eng::Component), (), (), ())

private:
    eng::Animator* Animator() const;
};

}  // namespace game
