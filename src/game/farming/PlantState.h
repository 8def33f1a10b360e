#pragma once
// What the console's live state shows of one plant or fruit.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

namespace game {

class VegetableBase;

struct FruitState {
    std::string object;
    int32_t itemId = 0;
    float progress = 0.f;
    bool isGrown = false;
    bool canInteraction = false;
    float weight = 0.f;
    bool isBig = false;
    bool isGold = false;
    bool isRainbow = false;
};
BOOST_DESCRIBE_STRUCT(FruitState, (),
                      (object, itemId, progress, isGrown, canInteraction, weight, isBig, isGold, isRainbow))

struct PlantState : FruitState {
    std::vector<FruitState> fruits;

    // Every plant of the current scene in creation order, each with the fruits on its fruit points.
    static std::vector<PlantState> Collect();
};
BOOST_DESCRIBE_STRUCT(PlantState, (FruitState), (fruits))

}  // namespace game
