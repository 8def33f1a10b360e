#pragma once
// The interaction chooser's manager field back to start-up.
#include "game/interaction/InteractionManager.h"

namespace game {

inline void ResetInteractionGlobals() {
    InteractionManager::instance = nullptr;
}

}  // namespace game
