/*
 * Ties authored names to their classes; changing a string here breaks the content that uses it.
 */
#include "game/core/CoreComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ItemsManager.h"
#include "game/core/UTF.h"

namespace game {

void RegisterCoreComponents(eng::ComponentRegistry& registry) {
    registry.Register<ItemsManager>("ItemsManager");
    registry.Register<UTF>("UTF");
}

}  // namespace game
