#pragma once
// What kind of catalogue entry an item is; it follows from the entry's class alone and is never stored.
#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

enum class ItemType : int32_t { Default = 0, Seed = 1, Vegetable = 2, Sprinkler = 3 };
BOOST_DESCRIBE_ENUM(ItemType, Default, Seed, Vegetable, Sprinkler)

}  // namespace game
