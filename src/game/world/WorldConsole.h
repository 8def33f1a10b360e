#pragma once
namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace game {

// `weather next`, and the weather in the live state.
void RegisterWorldConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
