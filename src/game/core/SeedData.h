#pragma once
// A stack of seeds; itemId names the Seed entry.
#include <memory>

#include <boost/describe.hpp>

#include "game/core/ItemData.h"

namespace game {

struct SeedData : ItemData {
    bool isSeed = true;
};
BOOST_DESCRIBE_STRUCT(SeedData, (ItemData), (isSeed))

using SeedDataPtr = std::shared_ptr<SeedData>;

}  // namespace game
