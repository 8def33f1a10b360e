#pragma once
namespace eng {
class Console;
}

namespace game {

// `ad close` and `ad click` on the ad on screen, and the ads in the live state.
void RegisterMonetisationConsole(eng::Console& console);

}  // namespace game
