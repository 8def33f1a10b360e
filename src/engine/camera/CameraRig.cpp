/*
 * Keeps the list of enabled virtual cameras, picks one each frame and copies its placement and
 * field of view to the main camera. VirtualCamera adds and removes itself as it is enabled and
 * disabled.
 */
#include "engine/camera/CameraRig.h"

#include <memory>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {

CameraRig& CameraRig::Of(Scene& scene) {
    if (auto* rig = scene.GetSystem<CameraRig>()) return *rig;
    return *scene.AddSystem(std::make_unique<CameraRig>());
}

VirtualCamera* CameraRig::live() const {
    return live_.get();
}

void CameraRig::Add(VirtualCamera& camera) {
    // Removing first keeps a camera from being listed twice.
    Remove(camera);
    cameras_.emplace_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
    std::erase_if(cameras_, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
}

void CameraRig::AfterLateTick(Scene& scene) {
    Update(scene, Time::deltaTime());
}

void CameraRig::Update(Scene& scene, float seconds) {
    VirtualCamera* best = nullptr;
    // Destroyed cameras must go before the loop, which uses each reference without a null check.
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& r) { return !r; });
    for (const Ref<VirtualCamera>& r : cameras_) {
        VirtualCamera* v = r.get();
        if (!v->isActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->enabledOrder() > best->enabledOrder()))
            best = v;
    }
    // Recorded before the early return, so live() is right even when the main camera is absent or
    // belongs to another scene.
    live_ = best;
    Camera* camera = Camera::main;
    if (!best || !camera || &camera->scene() != &scene) return;
    Vec3 position;
    Quat rotation;
    best->Evaluate(seconds, position, rotation);
    camera->transform().SetPositionAndRotation(position, rotation);
    camera->fieldOfView = best->fieldOfView;
}

}  // namespace eng
