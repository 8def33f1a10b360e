#pragma once
namespace eng {
class Console;
}

namespace game {

// `ui [CONTROL-ID]` (list the buttons on screen / press one) and the live state of the interface
// shell: "pages", "message", "notifications", "tutorial".
void RegisterUiConsole(eng::Console& console);

}  // namespace game
