/*
 * Passes save requests on to the current Saves object, if any.
 */
#include "game/persistence/SessionData.h"

#include "game/persistence/Saves.h"

namespace game {

void SessionData::_Save(bool) {
    if (Saves::Instance) Saves::Instance->SaveProgress();
}

}  // namespace game
