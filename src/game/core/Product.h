#pragma once
// An authored purchasable product; declared for content only, no game logic reads it.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

namespace game {

struct Product {
    int32_t id = 0;
    int32_t price = 0;
    std::string icon;
    bool isPurchased = false;
};
BOOST_DESCRIBE_STRUCT(Product, (), (id, price, icon, isPurchased))

}  // namespace game
