#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The farming component types, by the names the scene data uses.
void RegisterFarmingComponents(eng::ComponentRegistry& registry);

}  // namespace game
