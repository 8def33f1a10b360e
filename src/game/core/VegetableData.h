#pragma once
// The live growth record of one planted vegetable or fruit. The plant's object, its fruits' objects and
// the farm's planted list all hold the same record, so what grows is what the next save writes.
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "game/core/ItemData.h"

namespace game {

// How far a planted vegetable or a fruit has grown, and how it looks. The live record and both saved
// forms are built from it, so a field added here is kept, saved and loaded everywhere.
struct VegetableGrowth {
    float progress = 0.f;
    float totalGrowthTime = 0.f;
    int64_t plantedTime = 0;  // Unix milliseconds; 0 = not stamped yet
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};  // a plant: quaternion x, y, z; a fruit: Euler degrees
    float weight = 0.f;
    bool isBig = false;
    bool isGold = false;
    bool isRainbow = false;
};
BOOST_DESCRIBE_STRUCT(VegetableGrowth, (),
                      (progress, totalGrowthTime, plantedTime, position, rotation, weight, isBig, isGold,
                       isRainbow))

struct VegetableData;

// A plant's fruits; a base of its own so they are written between the item's fields and the growth's.
struct VegetableFruits {
    std::vector<std::shared_ptr<VegetableData>> fetusData;
};
BOOST_DESCRIBE_STRUCT(VegetableFruits, (), (fetusData))

struct VegetableData : ItemData, VegetableFruits, VegetableGrowth {
    // Not saved: read from the save and not taken up by a plant (its catalogue entry is missing),
    // so the record is written back exactly as it was read.
    bool keptAsRead = false;
};
BOOST_DESCRIBE_STRUCT(VegetableData, (ItemData, VegetableFruits, VegetableGrowth), ())

using VegetableDataPtr = std::shared_ptr<VegetableData>;

}  // namespace game
