#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The field-interaction component types, by the names the scene data uses.
void RegisterInteractionComponents(eng::ComponentRegistry& registry);

}  // namespace game
