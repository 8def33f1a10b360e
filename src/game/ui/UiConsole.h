#pragma once
namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace game {

// `ui [CONTROL-ID]` (list the buttons on screen / press one) and the live state of the interface
// shell: "pages", "message", "notifications", "tutorial".
void RegisterUiConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
