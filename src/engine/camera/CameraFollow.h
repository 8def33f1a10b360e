#pragma once
// Third-person framing: the camera sits `cameraDistance` behind `target` along the target's own
// forward axis (so whoever turns the target aims the camera), raised by `shoulderOffset` in the
// target's frame, and looks the way the target faces. With `avoidLayers`, something between the
// target and the camera pulls the camera in front of it, so walls never hide the character.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class GameObject;

class CameraFollow : public Component {
public:
    Ref<GameObject> target;
    float cameraDistance = 5.f;
    Vec3 shoulderOffset{0.f};
    LayerMask avoidLayers = LayerMask::None();
    float cameraRadius = 0.2f;

    // The camera's place for the target's current placement.
    void Place(Vec3& position, Quat& rotation) const;
};

}  // namespace eng
