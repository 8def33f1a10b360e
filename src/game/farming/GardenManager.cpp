/*
 * Refreshes each listed garden plot from the save document, skipping empty references.
 */
#include "game/farming/GardenManager.h"

namespace game {

void GardenManager::UpdateGardens() {
    for (const eng::Ref<Garden>& garden : gardens) {
        if (Garden* g = garden.get()) g->CheckInformation();
    }
}

}  // namespace game
