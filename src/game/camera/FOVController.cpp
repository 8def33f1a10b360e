/*
 * Moves the virtual camera's field of view toward `_currentTargetFOV` on each tick. Without a
 * virtual camera on the object, OnCreate logs an error, ticks do nothing and the field of view
 * reads 0.
 */
#include "game/camera/FOVController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void FOVController::OnCreate() {
    _virtualCamera = GetComponent<eng::VirtualCamera>();
    if (!_virtualCamera) {
        eng::Log::Error("field of view on '{}': no virtual camera on the object", gameObject().name());
        return;
    }
    _virtualCamera->fieldOfView = _defaultFOV;
    _currentTargetFOV = _defaultFOV;
}

// The speed counts from the next tick, but the current target stays as it was: the new angles take
// effect at the next ZoomOut or ZoomIn.
void FOVController::SetCustomFOV(float defaultFOV, float targetFOV, float speed) {
    _defaultFOV = defaultFOV;
    _targetFOV = targetFOV;
    _transitionSpeed = speed;
}

float FOVController::fieldOfView() const {
    return _virtualCamera ? _virtualCamera->fieldOfView : 0.f;
}

void FOVController::OnTick() {
    if (!_virtualCamera) return;
    float& fov = _virtualCamera->fieldOfView;
    if (std::abs(fov - _currentTargetFOV) > kSnap) {
        // At speed 2, a 0.1 s tick closes a fifth of the gap: from 60 toward 65 it reaches 61.
        fov += (_currentTargetFOV - fov) * std::clamp(eng::Time::deltaTime() * _transitionSpeed, 0.f, 1.f);
    } else {
        fov = _currentTargetFOV;
    }
}

}  // namespace game
