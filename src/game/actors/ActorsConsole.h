#pragma once
namespace eng {
class Console;
}

namespace game {

// `tp`, and the player, the bots and the camera in `state`.
void RegisterActorsConsole(eng::Console& console);

}  // namespace game
