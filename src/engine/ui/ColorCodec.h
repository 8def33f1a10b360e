/*
 * Converts colours to and from JSON: writing gives hex text, while reading takes text or an object
 * of channels and reports what it expected when the value fits neither. The target colour is
 * assigned only after a successful read, so a failure leaves it as it was.
 */
#pragma once
// Authored colours are written as "#RRGGBB[AA]" or a colour name, or as {"r":..,"g":..,"b":..,"a":..}
// with channels in 0..1.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/serial/JsonWrite.h"
#include "engine/serial/ReadResult.h"
#include "engine/ui/Color.h"

template <>
struct eng::serial::Codec<eng::Color> {
    static void Write(std::string& out, const eng::Color& c) { serial::AppendJson(out, c.ToHex()); }
    static serial::ReadResult Read(const nlohmann::json& v, eng::Color& out) {
        if (v.is_string()) {
            if (auto c = eng::Color::Parse(v.get<std::string>())) {
                out = *c;
                return {};
            }
            return {false, "expected a colour such as \"#FFAA00\" or \"white\""};
        }
        if (v.is_object()) {
            // Channels left out keep the default of 1, so {"r":0} reads as (0, 1, 1, 1), opaque
            // cyan.
            eng::Color c;
            for (auto [key, channel] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}) {
                if (!v.contains(key)) continue;
                if (!v[key].is_number()) return {false, std::string("expected a number for '") + key + "'"};
                *channel = v[key].get<float>();
            }
            out = c;
            return {};
        }
        return {false, "expected a colour"};
    }
};
