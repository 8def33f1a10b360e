#pragma once
// Console commands of saving and the clock: `save`, `clock +SECONDS`, and the "save" half of `state`.
namespace eng {
class Console;
}

namespace game {

void RegisterPersistenceConsole(eng::Console& console);

}  // namespace game
