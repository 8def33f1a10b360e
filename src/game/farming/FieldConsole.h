#pragma once
// The live state's "sprinklers" (every working sprinkler with its record) and "plots" (every garden
// plot with its id, lock state and price). A plot is bought by using its buy trigger ("BuyGarden3")
// with the farming console's `use`.
namespace eng {
class Console;
}

namespace game {

void RegisterFieldConsole(eng::Console& console);

}  // namespace game
