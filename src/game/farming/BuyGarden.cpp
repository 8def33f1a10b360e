/*
 * Passes the trigger's use on to its garden, if one is set.
 */
#include "game/farming/BuyGarden.h"

namespace game {

void BuyGarden::Action() {
    if (Garden* target = garden.get()) target->Action();
}

}  // namespace game
