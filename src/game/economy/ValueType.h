#pragma once
#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

// Currencies of the wallet; only Coin moves money.
enum class ValueType : int32_t { Coin = 0 };
BOOST_DESCRIBE_ENUM(ValueType, Coin)

}  // namespace game
