#pragma once
namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace game {

// `tp`, and the player and the bots in `state`.
void RegisterActorsConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
