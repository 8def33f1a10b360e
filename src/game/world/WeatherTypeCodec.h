#pragma once
// A weather kind is written as its number and read from its name or its number.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/CodecDecl.h"
#include "engine/serial/ReadResult.h"
#include "game/world/WeatherType.h"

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
