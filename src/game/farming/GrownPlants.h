#pragma once
// Big farms made at once, each plant fully grown: the frame benchmarks measure them and the `grow`
// console command brings them into a running game (the browser's frame benchmark, tries by hand).
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Scene;
}

namespace game {

class GrownPlants {
public:
    // A mix of the seeds' kinds: carrot, potato, corn, pumpkin and more, tomato bush last.
    static const std::vector<int> kMixedKinds;

    // The plots' centres in the order of their ids.
    static std::vector<eng::Vec3> PlotCentres(eng::Scene& scene);
    // Unlocks every plot as if bought and returns their centres in the order of their ids.
    static std::vector<eng::Vec3> UnlockAllPlots(eng::Scene& scene);

    // `count` grown plants of `kinds` in turn, spread in a grid over the plots centred at `plots`,
    // each bearing `fruits` ripe fruits (fertile kinds only). Kept in the save document.
    static void Plant(eng::Scene& scene, int count, const std::vector<int>& kinds,
                      const std::vector<eng::Vec3>& plots, int fruits);
};

}  // namespace game
