/*
 * Drives the virtual camera's noise from a countdown: Shake starts it, and OnTick turns the time
 * left into a noise strength. OnCreate must have found a virtual camera, otherwise ticks do
 * nothing.
 */
#include "game/camera/CameraShake.h"

#include <algorithm>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void CameraShake::OnCreate() {
    _virtualCamera = GetComponent<eng::VirtualCamera>();
    if (_virtualCamera) _noise = &_virtualCamera->GetOrAddNoise();
}

void CameraShake::Shake() {
    // Holds the time left, despite its name. Calling again during a shake restarts it at full
    // length rather than adding to it.
    _shakeElapsedTime = shakeDuration;
}

void CameraShake::Shake(float duration, float amplitude, float frequency) {
    shakeDuration = duration;
    shakeAmplitude = amplitude;
    shakeFrequency = frequency;
    Shake();
}

void CameraShake::OnTick() {
    if (!_noise) return;
    if (_shakeElapsedTime > 0.f) {
        _shakeElapsedTime -= eng::Time::deltaTime();
        // With the default duration and amplitude of 0.5, 0.25 s left gives a share of 0.5 and a
        // gain of 0.25. A duration of 0 gives no share, which avoids the division.
        const float share =
            shakeDuration > 0.f ? std::clamp(_shakeElapsedTime / shakeDuration, 0.f, 1.f) : 0.f;
        _noise->amplitudeGain = shakeAmplitude * share;
        _noise->frequencyGain = shakeFrequency;
        eng::Log::Info("Shake: Amp={} Freq={}", _noise->amplitudeGain, _noise->frequencyGain);
    } else if (_noise->amplitudeGain > 0.f) {
        _noise->amplitudeGain = 0.f;
        _noise->frequencyGain = 0.f;
    }
}

}  // namespace game
