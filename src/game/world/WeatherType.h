#pragma once
// The kinds of weather. Authored content names them ("Day", "BloodNight") or gives their number
// (WeatherTypeCodec.h).
#include <cstdint>
#include <optional>
#include <string_view>

#include <boost/describe/enum.hpp>

#include "engine/serial/CodecDecl.h"

namespace game {

enum class WeatherType : int32_t { Day = 0, Night = 1, Rain = 2, BloodNight = 3 };
BOOST_DESCRIBE_ENUM(WeatherType, Day, Night, Rain, BloodNight)

const char* WeatherTypeName(WeatherType type);
std::optional<WeatherType> WeatherTypeFromName(std::string_view name);

}  // namespace game

// Read by name or number: without WeatherTypeCodec.h a record would take the number alone.
namespace eng::serial {
template <>
inline constexpr bool kCodecInOwnHeader<game::WeatherType> = true;
}  // namespace eng::serial
