#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The advertisement and remote configuration component types, by the names the scene data uses.
void RegisterMonetisationComponents(eng::ComponentRegistry& registry);

}  // namespace game
