#pragma once
// A shake of the follow camera that fades out linearly over `shakeDuration`.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace eng {
class CameraNoise;
class VirtualCamera;
}  // namespace eng

namespace game {

class CameraShake : public eng::Component {
public:
    float shakeDuration = 0.5f;
    float shakeAmplitude = 0.5f;
    float shakeFrequency = 2.f;
    eng::VirtualCamera* _virtualCamera = nullptr;
    eng::CameraNoise* _noise = nullptr;
    float _shakeElapsedTime = 0.f;

    void Shake();
    void Shake(float duration, float amplitude, float frequency);

    void OnCreate() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(CameraShake, (eng::Component), (shakeDuration, shakeAmplitude, shakeFrequency), (),
                         ())
};

}  // namespace game
