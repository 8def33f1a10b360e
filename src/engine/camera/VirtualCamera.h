#pragma once
// One way of framing the scene, for the camera rig (CameraRig): a lens (vertical field of view) and
// a place worked out each frame from its stages on the same object: CameraFollow (sit behind a
// target at a distance) and CameraNoise (a hand-held shake). The rig shows the live virtual camera
// (active and enabled) with the highest priority, the most recently enabled of equals.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class CameraFollow;
class CameraNoise;

class VirtualCamera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    int priority = 10;

    CameraFollow* follow() const;
    CameraNoise* noise() const;
    // The noise stage, added when there is none.
    CameraNoise& GetOrAddNoise();

    // Where this camera would be now: its stages applied to its own object, `seconds` after the last
    // frame (for the noise's clock).
    void Evaluate(float seconds, Vec3& position, Quat& rotation);

    uint64_t enabledOrder() const { return enabledOrder_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enabledOrder_ = 0;
};

}  // namespace eng
