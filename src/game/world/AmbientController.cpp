/*
 * Swaps the clip on the object's own audio source to the one for the requested ambient type. The
 * static SetAmbient forwards to the live controller and does nothing without one.
 */
#include "game/world/AmbientController.h"

#include "engine/core/Log.h"

namespace game {

void AmbientController::OnCreate() {
    manager = this;
    _audioSource = GetComponent<eng::AudioSource>();
}

void AmbientController::OnDestroy() {
    if (manager == this) manager = nullptr;
}

void AmbientController::SetAmbient(AmbientType type) {
    if (manager) manager->_SetAmbient(type);
}

void AmbientController::_SetAmbient(AmbientType type) {
    const auto index = static_cast<int32_t>(type);
    eng::Log::Info("Set Ambient: {}", index);
    // With a single clip, Chase (1) is out of range: the error is logged and the current track is
    // left alone.
    if (index < 0 || static_cast<size_t>(index) >= _ambientClips.size()) {
        eng::Log::Error("ambient: no clip for ambient type {}", index);
        return;
    }
    eng::AudioSource* source = _audioSource.get();
    if (!source) return;
    source->clip = _ambientClips[static_cast<size_t>(index)];
    source->Play();
}

}  // namespace game
