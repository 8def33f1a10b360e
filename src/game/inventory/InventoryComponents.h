#pragma once
// Registers the components of this folder for authored content ("InventoryView", "Slot").
namespace eng {
class ComponentRegistry;
}

namespace game {

void RegisterInventoryComponents(eng::ComponentRegistry& registry);

}  // namespace game
