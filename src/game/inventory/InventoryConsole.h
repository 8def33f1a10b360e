#pragma once
// Console commands of the inventory: `give ID [AMOUNT]`, `select N`, and the live state "inventory".
namespace eng {
class Console;
}

namespace game {

void RegisterInventoryConsole(eng::Console& console);

}  // namespace game
