#pragma once
// One harvested plant or fruit in the inventory; itemId names its Vegetable entry, amount stays 1.
#include <memory>

#include <boost/describe.hpp>

#include "game/core/ItemData.h"

namespace game {

struct HarvestedVegetable : ItemData {
    float weight = 0.f;
    bool isGold = false;
    bool isRainbow = false;
};
BOOST_DESCRIBE_STRUCT(HarvestedVegetable, (ItemData), (weight, isGold, isRainbow))

using HarvestedVegetablePtr = std::shared_ptr<HarvestedVegetable>;

}  // namespace game
