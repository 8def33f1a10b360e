#pragma once
// Rarity of a catalogue entry; the value indexes the inventory's rarity colours and names.
#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

enum class RareType : int32_t { Common = 0, Uncommon = 1, Rare = 2, Legendary = 3, Mythical = 4, Divine = 5 };
BOOST_DESCRIBE_ENUM(RareType, Common, Uncommon, Rare, Legendary, Mythical, Divine)

}  // namespace game
