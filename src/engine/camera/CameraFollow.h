#pragma once
// Third-person framing: the camera sits `cameraDistance` behind `target` along the target's own
// forward axis (so whoever turns the target aims the camera), raised by `shoulderOffset` in the
// target's frame, and looks the way the target faces. With `avoidLayers`, a sphere of
// `cameraRadius` is swept from the target towards that point and the camera stands where it first
// touches something, so nothing on those layers comes between the camera and the character and the
// camera is never inside it. It comes in at once and eases back out (`easeOutRate`) once clear.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class GameObject;

class CameraFollow : public Component {
public:
    Ref<GameObject> target;
    float cameraDistance = 5.f;  // wanted
    Vec3 shoulderOffset{0.f};
    LayerMask avoidLayers = LayerMask::None();
    float cameraRadius = 0.2f;
    // Share of the way back out to the wanted distance covered per second once the way is clear.
    float easeOutRate = 4.f;

    // The camera's place for the target's current placement, `seconds` after the last one.
    void Place(float seconds, Vec3& position, Quat& rotation);
    // How far behind the target the camera stood at the last Place (the wanted distance or less).
    float standingDistance() const { return standing_ < 0.f ? cameraDistance : standing_; }

private:
    // How far back the way from `origin` is clear, up to `wanted`.
    float ClearDistance(Vec3 origin, Vec3 back, float wanted) const;

    float standing_ = -1.f;
};

}  // namespace eng
