#pragma once
namespace eng {
class Console;
class Scene;
}  // namespace eng

namespace game {

// `ad close` and `ad click` on the ad on screen, and the ads in the live state.
void RegisterMonetisationConsole(eng::Console& console, eng::Scene& scene);

}  // namespace game
