/*
 * Takes the main camera once, at start, and turns toward that object on each tick; if none was
 * found, the rotation is left alone.
 */
#include "game/camera/LookAtCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace game {

void LookAtCamera::OnStart() {
    if (eng::Camera::main) _camera = &eng::Camera::main->gameObject();
}

void LookAtCamera::OnTick() {
    const eng::GameObject* cam = _camera.get();
    if (!cam) return;
    const eng::Vec3 to = cam->transform().position() - transform().position();
    // Two objects at the same place give no direction to turn to.
    if (glm::length(to) < 1e-6f) return;
    eng::Quat rotation = eng::LookRotation(to, eng::kUp);
    if (normalFacing) rotation = rotation * eng::Euler(0.f, 180.f, 0.f);
    eng::Vec3 angles = eng::EulerAngles(rotation);
    const eng::Vec3 own = transform().eulerAngles();
    // Locks work on single Euler angles, so the full rotation is computed first and the object's
    // own angles are put back.
    if (lockX) angles.x = own.x;
    if (lockY) angles.y = own.y;
    if (lockZ) angles.z = own.z;
    transform().SetEulerAngles(angles);
}

}  // namespace game
