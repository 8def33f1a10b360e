#pragma once
// The real player's tuning: move speed factor, jump strength and look sensitivity. The settings
// overwrite the sensitivity at start-up and whenever the player changes it.
#include <boost/describe/class.hpp>

#include "game/core/CameraSensitivityReceiver.h"

namespace game {

class PlayerCharacteristic : public CameraSensitivityReceiver {
public:
    // Multiplied by 3 when walking and 6 when running.
    float PLAYER_DEFAULT_MOVE_SPEED = 1.f;
    float PLAYER_JUMP_STRENGTH = 10.f;
    // Degrees per second per unit of look input.
    float CAMERA_SENSITIVITY = 200.f;

    void SetCameraSensitivity(float degreesPerSecond) override { CAMERA_SENSITIVITY = degreesPerSecond; }

    BOOST_DESCRIBE_CLASS(PlayerCharacteristic, (eng::Component),
                         (PLAYER_DEFAULT_MOVE_SPEED, PLAYER_JUMP_STRENGTH, CAMERA_SENSITIVITY), (), ())
};

}  // namespace game
