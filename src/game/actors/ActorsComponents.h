#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The characters' and the camera rig's component types, by the names the scene data uses.
void RegisterActorsComponents(eng::ComponentRegistry& registry);

}  // namespace game
