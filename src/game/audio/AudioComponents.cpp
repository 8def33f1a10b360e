/*
 * Ties each sound component class to a fixed string, so a class can be renamed but its string must
 * keep matching the scene data.
 */
#include "game/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/audio/AmbientController.h"
#include "game/audio/AudioManager.h"
#include "game/audio/UISound.h"

namespace game {

void RegisterAudioComponents(eng::ComponentRegistry& registry) {
    registry.Register<UISound>("UISound");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<AmbientController>("AmbientController");
}

}  // namespace game
