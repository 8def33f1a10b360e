#pragma once
// A seed sold in the seed shop; planting it grows `vegetable`.
#include <cstdint>

#include <boost/describe.hpp>

#include "game/core/EntryRef.h"
#include "game/core/Item.h"

namespace game {

class Vegetable;

class Seed : public Item {
public:
    EntryRef<Vegetable> vegetable;
    int32_t price = 0;
    int32_t defaultAmount = 0;          // shop stock when the restock roll fails
    float chanceAppearingInShop = 0.f;  // percent
    int32_t minAmountInShop = 0;        // inclusive
    int32_t maxAmountInShop = 0;        // exclusive
};
BOOST_DESCRIBE_STRUCT(Seed, (Item),
                      (vegetable, price, defaultAmount, chanceAppearingInShop, minAmountInShop,
                       maxAmountInShop))

}  // namespace game
