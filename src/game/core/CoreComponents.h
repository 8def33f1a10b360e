#pragma once
// Registers the components of this folder for authored content ("ItemsManager", "UTF").
namespace eng {
class ComponentRegistry;
}

namespace game {

void RegisterCoreComponents(eng::ComponentRegistry& registry);

}  // namespace game
