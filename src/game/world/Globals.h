#pragma once
// The world's managers back to start-up: no weather.
#include "game/world/Weather.h"

namespace game {

inline void ResetWorldGlobals() {
    Weather::instance = nullptr;
}

}  // namespace game
