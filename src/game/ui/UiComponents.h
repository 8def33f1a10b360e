#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The interface shell's component types, by the names the scene data uses.
void RegisterUiComponents(eng::ComponentRegistry& registry);

}  // namespace game
