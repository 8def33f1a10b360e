#pragma once
// The game's shared state below every subsystem back to start-up: the environment constants, the text
// table and the text services' object.
#include "game/core/EnvironmentConst.h"
#include "game/core/Texts.h"
#include "game/core/UTF.h"

namespace game {

inline void ResetCoreGlobals() {
    EnvironmentConst::Language = "en";
    Texts::Clear();
    UTF::manager = nullptr;
}

}  // namespace game
