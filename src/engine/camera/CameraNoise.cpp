#include "engine/camera/CameraNoise.h"

#include <cmath>

namespace eng {

namespace {
// Sums of incommensurate sines: smooth, never repeating in a way the eye catches.
float Wander(float t, float seed) {
    return 0.5f * std::sin(t * 6.2831853f + seed) + 0.3f * std::sin(t * 13.17f + seed * 2.1f) +
           0.2f * std::sin(t * 27.43f + seed * 3.7f);
}
}  // namespace

Quat CameraNoise::Sample(float seconds) {
    phase_ += seconds * frequencyGain;
    if (amplitudeGain == 0.f) return Identity();
    const float a = amplitudeGain * degreesPerUnit;
    return Euler(a * Wander(phase_, 0.f), a * Wander(phase_, 1.7f), 0.5f * a * Wander(phase_, 4.1f));
}

}  // namespace eng
