#pragma once
// Takes the look sensitivity the player chose. The character's tuning implements it, so the settings,
// which load before any character exists and live below the characters, can hand the value over.
#include "engine/core/Component.h"

namespace game {

class CameraSensitivityReceiver : public eng::Component {
public:
    // Degrees per second per unit of look input.
    virtual void SetCameraSensitivity(float degreesPerSecond) = 0;
};

}  // namespace game
