#pragma once
namespace eng {
class Console;
}

namespace game {

// `weather next`, and the weather in the live state.
void RegisterWorldConsole(eng::Console& console);

}  // namespace game
