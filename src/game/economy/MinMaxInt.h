#pragma once
// An authored pair of whole numbers (a stock range).
#include <cstdint>

#include <boost/describe/class.hpp>

namespace game {

struct MinMaxInt {
    int32_t min = 0;
    int32_t max = 0;

    MinMaxInt() = default;
    MinMaxInt(int32_t min_, int32_t max_) : min(min_), max(max_) {}
};
BOOST_DESCRIBE_STRUCT(MinMaxInt, (), (min, max))

}  // namespace game
