/*
 * Joins a virtual camera to its scene's rig while it is enabled and works out its pose when asked.
 * The pose starts as the object's own transform, the follow stage may overwrite it, and the noise
 * stage then turns the result. A stage that is absent or disabled is skipped.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
uint64_t nextEnabled = 1;
}

CameraFollow* VirtualCamera::follow() const {
    return GetComponent<CameraFollow>();
}

CameraNoise* VirtualCamera::noise() const {
    return GetComponent<CameraNoise>();
}

CameraNoise& VirtualCamera::GetOrAddNoise() {
    if (CameraNoise* n = noise()) return *n;
    return *gameObject().AddComponent<CameraNoise>();
}

void VirtualCamera::OnEnable() {
    enabledOrder_ = nextEnabled++;
    CameraRig::Of(scene()).Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = scene().GetSystem<CameraRig>()) rig->Remove(*this);
}

void VirtualCamera::Evaluate(float seconds, Vec3& position, Quat& rotation) {
    position = transform().position();
    rotation = transform().rotation();
    if (CameraFollow* f = follow(); f && f->isActiveAndEnabled()) f->Place(seconds, position, rotation);
    // Multiplying on the right turns the shake about the camera's own axes, after the follow stage
    // has set the aim.
    if (CameraNoise* n = noise(); n && n->isActiveAndEnabled()) rotation = rotation * n->Sample(seconds);
}

}  // namespace eng
