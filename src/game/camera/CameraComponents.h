#pragma once
namespace eng {
class ComponentRegistry;
}

namespace game {

// The camera rig's component types, by the names the scene data uses.
void RegisterCameraComponents(eng::ComponentRegistry& registry);

}  // namespace game
