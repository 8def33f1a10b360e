#pragma once
// The wallet's `coins N` and the live state of the wallet, the shops and the sellers.
namespace eng {
class Console;
}

namespace game {

void RegisterEconomyConsole(eng::Console& console);
// The daily reward calendar's live state; registered first so the state keeps its key order.
void RegisterDailyRewardConsole(eng::Console& console);

}  // namespace game
