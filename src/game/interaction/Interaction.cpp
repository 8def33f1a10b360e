/*
 * Default hooks: Action may end further use, the other two do nothing.
 */
#include "game/interaction/Interaction.h"

namespace game {

void Interaction::Action() {
    if (turnOffAfterUse) canInteraction = false;
}

void Interaction::Exit() {}

void Interaction::DialogEnd() {}

}  // namespace game
