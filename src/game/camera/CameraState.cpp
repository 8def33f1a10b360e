/*
 * Switches cameras by activating and deactivating their objects. ChangeState leaves the main
 * camera off until ClearState restores it, and unassigned cameras are skipped.
 */
#include "game/camera/CameraState.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
void Set(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void CameraState::ChangeState(int state) {
    if (state != 0 && state != 1) return;
    Set(_mainCamera, false);
    Set(_clothCamera, state == 0);
    Set(_faceCamera, state == 1);
}

void CameraState::ClearState() {
    Set(_mainCamera, true);
    Set(_clothCamera, false);
    Set(_faceCamera, false);
}

}  // namespace game
