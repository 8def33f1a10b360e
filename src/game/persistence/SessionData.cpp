#include "game/persistence/SessionData.h"

#include "game/persistence/Saves.h"

namespace game {

void SessionData::_Save() {
    if (Saves::Instance) Saves::Instance->SaveProgress();
}

}  // namespace game
