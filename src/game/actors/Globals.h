#pragma once
// The characters' managers back to none.
#include "game/actors/PlayersManager.h"

namespace game {

inline void ResetActorsGlobals() {
    PlayersManager::instance = nullptr;
}

}  // namespace game
