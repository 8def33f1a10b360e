#include "game/actors/HideNearCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void HideNearCamera::OnStart() {
    figure_.clear();
    for (eng::MeshRenderer* part : gameObject().GetComponentsInChildren<eng::MeshRenderer>(true))
        figure_.emplace_back(part);
}

void HideNearCamera::OnLateTick() {
    const eng::Camera* camera = eng::Camera::main;
    if (!camera) return;
    const eng::Vec3 eye = camera->transform().position();
    const eng::Vec3 feet = transform().position();
    // The nearest point of the upright axis, so a camera at head height counts as near too.
    const eng::Vec3 nearest{feet.x, std::clamp(eye.y, feet.y, feet.y + height), feet.z};
    const bool hide = glm::distance(eye, nearest) < closerThan;
    if (hide != hidden_) Show(!hide);
}

void HideNearCamera::OnDisable() {
    if (hidden_) Show(true);
}

void HideNearCamera::Show(bool shown) {
    hidden_ = !shown;
    for (const auto& part : figure_) {
        if (eng::MeshRenderer* r = part.get()) r->SetEnabled(shown);
    }
}

}  // namespace game
