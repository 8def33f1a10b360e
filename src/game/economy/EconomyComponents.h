#pragma once
// Registers the components of this folder for authored content.
namespace eng {
class ComponentRegistry;
}

namespace game {

void RegisterEconomyComponents(eng::ComponentRegistry& registry);

}  // namespace game
