#pragma once
// The interaction chooser at the console: `aim OBJECT` puts the pointer where the object is on the
// screen, `use [OBJECT]` uses an object through the chooser, and the live state's "interaction"
// tells what the chooser offers and what its prompt says.
namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace game {

void RegisterInteractionConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
