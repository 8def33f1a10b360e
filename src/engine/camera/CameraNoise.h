#pragma once
// A smooth shake of the camera's aim: up to `amplitudeGain` degrees about each axis, wandering
// `frequencyGain` times a second. Both 0 is still.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class CameraNoise : public Component {
public:
    float amplitudeGain = 0.f;
    float frequencyGain = 0.f;
    // Degrees of turn for one unit of amplitude gain.
    float degreesPerUnit = 2.f;

    // Advances the noise's clock and returns the turn to apply now.
    Quat Sample(float seconds);

private:
    float phase_ = 0.f;
};

}  // namespace eng
