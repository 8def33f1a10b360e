#pragma once
// One owned thing: the catalogue id it names and the stack count. A new record is an empty placeholder
// (isNull) until whoever fills it in clears the flag; loading and saving skip placeholders.
// Records are polymorphic so a mixed list of owned items can tell its kinds apart (dynamic_cast).
#include <cstdint>
#include <memory>

#include <boost/describe.hpp>

namespace game {

struct ItemData {
    int32_t itemId = 0;
    int32_t amount = 1;
    bool isNull = true;

    ItemData() = default;
    ItemData(const ItemData&) = default;
    ItemData& operator=(const ItemData&) = default;
    virtual ~ItemData() = default;
};
BOOST_DESCRIBE_STRUCT(ItemData, (), (itemId, amount, isNull))

using ItemDataPtr = std::shared_ptr<ItemData>;

}  // namespace game

// The owned-item kinds travel with their base: whoever reads owned items needs all of them.
#include "game/core/HarvestedVegetable.h"
#include "game/core/SeedData.h"
