#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The world's component types, by the names the scene data uses.
void RegisterWorldComponents(eng::ComponentRegistry& registry);

}  // namespace game
