#pragma once
// How authored content spells a layer mask: an integer bit mask (bit n = layer n) or an array of
// layers, each a layer number or a layer name ("Vegetable"). Written back as the integer mask.
#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/serial/Json.h"

namespace eng::serial {

template <>
struct Codec<eng::LayerMask> {
    static void Write(std::string& out, const eng::LayerMask& v) { out += std::to_string(v.value); }
    static ReadResult Read(const nlohmann::json& v, eng::LayerMask& out) {
        if (v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0)) {
            const auto bits = v.get<uint64_t>();
            if (bits > UINT32_MAX) return ReadResult{false, "a layer mask has 32 bits"};
            out = eng::LayerMask(static_cast<uint32_t>(bits));
            return {};
        }
        if (!v.is_array())
            return ReadResult{false, "expected a layer mask: an integer or an array of layers"};
        eng::LayerMask mask;
        for (const auto& layer : v) {
            int index = -1;
            if (layer.is_number_integer()) {
                const auto n = layer.get<int64_t>();
                index = n >= 0 && n < eng::LayerMask::kLayerCount ? static_cast<int>(n) : -1;
            } else if (layer.is_string()) {
                index = eng::LayerMask::NameToLayer(layer.get_ref<const std::string&>());
            }
            if (index < 0) return ReadResult{false, fmt::format("no layer {}", layer.dump())};
            mask = mask | eng::LayerMask::Layer(index);
        }
        out = mask;
        return {};
    }
};

}  // namespace eng::serial
