#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The sprinkler, growth-boost and garden-plot component types, by the names the scene data uses.
void RegisterFieldComponents(eng::ComponentRegistry& registry);

}  // namespace game
