#pragma once
#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

// How a seller's line appears and goes.
enum class FadeMode : int32_t { FadeIn = 0, FadeOut = 1, FadeInAndOut = 2 };
BOOST_DESCRIBE_ENUM(FadeMode, FadeIn, FadeOut, FadeInAndOut)

}  // namespace game
