#pragma once
// The farming console: `plant OBJECT|X Y Z` plants the held seed there as a click on the plot would,
// `grow COUNT` unlocks every plot and fills them with COUNT grown plants of mixed kinds (a big farm
// at once, for measuring and trying), `use OBJECT` uses an object's interaction as the interaction chooser
// would, and the live state's "plants" member lists every plant with its fruits.
namespace eng {
class Console;
}

namespace game {

void RegisterFarmingConsole(eng::Console& console);

}  // namespace game
