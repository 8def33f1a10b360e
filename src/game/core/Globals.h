#pragma once
// The game's shared state below every subsystem back to start-up: the environment constants, the text
// table, the catalogue's callbacks, the kept preferences, and the seams to higher subsystems (player, message
// line).
#include "game/core/EnvironmentConst.h"
#include "game/core/ItemsManager.h"
#include "game/core/Texts.h"
#include "game/core/UTF.h"

namespace game {

inline void ResetCoreGlobals() {
    EnvironmentConst::Language = "en";
    EnvironmentConst::PlayerName = "anonymous";
    EnvironmentConst::IsDesktop = false;
    Texts::Clear();
    UTF::manager = nullptr;
}

}  // namespace game
