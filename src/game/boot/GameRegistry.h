#pragma once
// Every subsystem's authored component types and console commands, in one place.
namespace eng {
class ComponentRegistry;
class Console;
}  // namespace eng

namespace game {

void RegisterGameComponents(eng::ComponentRegistry& registry);
void RegisterGameConsole(eng::Console& console);

}  // namespace game
