/*
 * Projects the target's position plus offset through the main camera late in the tick and places
 * the element there, leaving it alone while the projected point stays put.
 */
#include "game/interaction/FollowWorld.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/ScreenPlacement.h"

namespace game {

void FollowWorld::OnStart() {
    canvasGroup = GetComponent<eng::FaderGroup>();
    _camera = eng::Camera::main;
}

void FollowWorld::OnLateTick() {
    eng::GameObject* target = lookAt.get();
    // Fills the reference again when it is empty, for example when no main camera existed at the
    // start.
    if (!_camera) _camera = eng::Camera::main;
    eng::Camera* camera = _camera.get();
    if (!target || !camera) return;
    const eng::Vec3 screen = camera->WorldToScreenPoint(target->transform().position() + offset);
    const eng::Vec3 d = screen - position_;
    if (glm::dot(d, d) < 1e-10f) return;
    position_ = screen;
    if (auto* rect = GetComponent<eng::RectTransform>()) PlaceOnScreenPoint(*rect, {screen.x, screen.y});
}

}  // namespace game
