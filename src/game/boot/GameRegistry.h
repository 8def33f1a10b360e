#pragma once
// Every subsystem's authored component types and console commands, in one place.
namespace eng {
class ComponentRegistry;
class Console;
class Scene;
}  // namespace eng

namespace game {

void RegisterGameComponents(eng::ComponentRegistry& registry);
// The commands that read or change the game ask the session of `scene`.
void RegisterGameConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
