#pragma once
// The kinds of weather. Authored content names them ("Day", "BloodNight") or gives their number.
#include <cstdint>
#include <optional>
#include <string_view>

#include <boost/describe/enum.hpp>
#include <nlohmann/json.hpp>

#include "engine/serial/Json.h"

namespace game {

enum class WeatherType : int32_t { Day = 0, Night = 1, Rain = 2, BloodNight = 3 };
BOOST_DESCRIBE_ENUM(WeatherType, Day, Night, Rain, BloodNight)

const char* WeatherTypeName(WeatherType type);
std::optional<WeatherType> WeatherTypeFromName(std::string_view name);

}  // namespace game

template <>
struct eng::serial::Codec<game::WeatherType> {
    static void Write(std::string& out, const game::WeatherType& v) {
        out += std::to_string(static_cast<int32_t>(v));
    }
    static serial::ReadResult Read(const nlohmann::json& v, game::WeatherType& out) {
        if (v.is_string()) {
            if (auto t = game::WeatherTypeFromName(v.get<std::string>())) {
                out = *t;
                return {};
            }
        } else if (v.is_number_integer()) {
            // Numbers outside the kinds are kept: such a weather only clears the effects.
            out = static_cast<game::WeatherType>(v.get<int32_t>());
            return {};
        }
        return {false, "expected a weather kind: \"Day\", \"Night\", \"Rain\" or \"BloodNight\""};
    }
};
