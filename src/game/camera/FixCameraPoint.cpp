/*
 * Each tick takes x and z from `_point` and keeps its own y; without a point it stays put.
 */
#include "game/camera/FixCameraPoint.h"

#include "engine/core/GameObject.h"

namespace game {

void FixCameraPoint::OnTick() {
    const eng::GameObject* p = _point.get();
    if (!p) return;
    const eng::Vec3 at = p->transform().position();
    transform().SetPosition({at.x, transform().position().y, at.z});
}

}  // namespace game
