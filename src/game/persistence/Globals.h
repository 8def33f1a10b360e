#pragma once
// The save store and the clock back to start-up: no store, no time service, no clock offset, the
// device clock running.
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"
#include "game/persistence/SessionData.h"

namespace game {

inline void ResetPersistenceGlobals() {
    Saves::Instance = nullptr;
    Saves::store = nullptr;
    ServerTime::Instance = nullptr;
    ServerTime::offsetMilliseconds = 0;
    ServerTime::heldDeviceMilliseconds.reset();
    ServerTime::http = nullptr;
    SessionData::instance = nullptr;
}

}  // namespace game
