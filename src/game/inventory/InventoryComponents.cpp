/*
 * Binds the two inventory component classes to the type names by which the registry knows them in
 * authored content.
 */
#include "game/inventory/InventoryComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/ColorCodec.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Slot.h"

namespace game {

void RegisterInventoryComponents(eng::ComponentRegistry& registry) {
    registry.Register<InventoryView>("InventoryView");
    registry.Register<Slot>("Slot");
}

}  // namespace game
