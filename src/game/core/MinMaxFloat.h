#pragma once
// An authored pair of floats (a time window).
#include <boost/describe/class.hpp>

namespace game {

struct MinMaxFloat {
    float min = 0.f;
    float max = 0.f;

    MinMaxFloat() = default;
    MinMaxFloat(float min_, float max_) : min(min_), max(max_) {}
};
BOOST_DESCRIBE_STRUCT(MinMaxFloat, (), (min, max))

}  // namespace game
