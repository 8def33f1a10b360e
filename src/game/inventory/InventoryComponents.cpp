#include "game/inventory/InventoryComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/ColorCodec.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Slot.h"

namespace game {

void RegisterInventoryComponents(eng::ComponentRegistry& registry) {
    registry.Register<Inventory>("Inventory");
    registry.Register<Slot>("Slot");
}

}  // namespace game
