/*
 * Moves the follow part's `cameraDistance` a share of the way toward a wheel-driven target on each
 * tick. OnStart must have found the follow part first; without one, ticks do nothing and the
 * distance reads 0.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/camera/CameraFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/Session.h"
#include "game/interaction/InputsManager.h"

namespace game {

void CameraController::OnStart() {
    virtualCamera = GetComponent<eng::VirtualCamera>();
    framingTransposer = virtualCamera ? virtualCamera->follow() : nullptr;
}

float CameraController::distance() const {
    return framingTransposer ? framingTransposer->cameraDistance : 0.f;
}

void CameraController::OnTick() {
    if (!framingTransposer) return;
    const bool desktop = Session::Of(*this).desktop;
    const bool looking = desktop && _inputsManager && _inputsManager->screenClamped;
    // The touch mode's zoom control is there to be pressed, so it always zooms.
    if (desktop && !canZoom && !looking) return;
    const float input =
        desktop ? eng::Input::GetAxisRaw("Mouse ScrollWheel") : eng::Input::GetScreenAxis("ScrollWheel");
    const float current = framingTransposer->cameraDistance;
    // Measured from the present distance, so without input an in-range camera stands still.
    // std::clamp needs minZoom to be no greater than maxZoom.
    const float target = std::clamp(current - input * zoomSpeed, minZoom, maxZoom);
    // With a damping of 50, a 0.01 s tick covers half the gap; the cap at 1 keeps a long tick from
    // overshooting.
    framingTransposer->cameraDistance =
        current + (target - current) * std::clamp(eng::Time::deltaTime() * zoomDamping, 0.f, 1.f);
}

}  // namespace game
