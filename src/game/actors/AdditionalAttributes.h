#pragma once
// Extra speed and jump values a character carries; nothing reads them yet.
#include <boost/describe/class.hpp>

namespace game {

struct AdditionalAttributes {
    float speed = 0.f;
    float jump = 0.f;
};
BOOST_DESCRIBE_STRUCT(AdditionalAttributes, (), (speed, jump))

}  // namespace game
