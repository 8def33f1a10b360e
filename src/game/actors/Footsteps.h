#pragma once
// Footstep sounds while the character walks or runs on the ground, faster when running and when
// the move speed is raised. Game time: no steps while paused.
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
}

namespace game {

class PlayerMovement;
class PlayerState;

class Footsteps : public eng::Component {
public:
    float walkStepDelay = 0.5f;
    float runStepDelay = 0.35f;
    float _lastStepDelay = 0.f;
    std::vector<eng::AudioClipPtr> _defaultClips;

    int stepsPlayed() const { return steps_; }

    void OnCreate() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(Footsteps, (eng::Component), (_defaultClips), (), ())

private:
    PlayerState* state_ = nullptr;
    PlayerMovement* movement_ = nullptr;
    eng::AudioSource* audio_ = nullptr;
    int steps_ = 0;
};

}  // namespace game
