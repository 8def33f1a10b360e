/*
 * Plays one clip of a list on the source found beside it, and is registered with the Session from
 * creation to destruction.
 */
#include "game/audio/AmbientController.h"

#include "engine/core/Log.h"
#include "game/core/Session.h"

namespace game {

void AmbientController::OnCreate() {
    Session::Of(*this).Attach(*this);
    _audioSource = GetComponent<eng::AudioSource>();
}

void AmbientController::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

void AmbientController::SetAmbient(AmbientType type) {
    const auto index = static_cast<int32_t>(type);
    eng::Log::Info("Set Ambient: {}", index);
    // A bad index returns before the source is touched: with one clip, Chase (1) fails 1 < 1 and
    // the current track stays.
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
