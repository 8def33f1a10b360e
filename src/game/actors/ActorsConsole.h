#pragma once
namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace game {

// `tp`, and the player, the bots and the camera in `state`.
void RegisterActorsConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
