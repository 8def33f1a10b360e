/*
 * Keeps gradients by name and fills itself from JSON. LoadJson() checks each preset completely
 * before handing it to Register(), so a rejected entry is logged, leaves a preset already stored
 * under that name untouched, and does not stop the rest from loading.
 */
#include "engine/ui/ColorGradientLibrary.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

void ColorGradientLibrary::Register(std::string name, const ColorGradient& gradient) {
    // A name already present has its gradient replaced.
    presets_[std::move(name)] = gradient;
}

std::optional<ColorGradient> ColorGradientLibrary::Find(std::string_view name) const {
    auto it = presets_.find(name);
    if (it == presets_.end()) return std::nullopt;
    return it->second;
}

int ColorGradientLibrary::LoadJson(const nlohmann::json& presets, std::string_view source) {
    if (!presets.is_object()) {
        Log::Error("{}: colour gradient presets must be an object of named presets", source);
        return 0;
    }
    static constexpr std::array<const char*, 4> kCorners{"topLeft", "topRight", "bottomLeft", "bottomRight"};
    int loaded = 0;
    for (const auto& [name, value] : presets.items()) {
        if (!value.is_object()) {
            Log::Error("{}: gradient preset '{}' is not an object", source, name);
            continue;
        }
        std::array<std::optional<Color>, 4> corners;
        bool bad = false;
        for (size_t i = 0; i < kCorners.size(); ++i) {
            auto it = value.find(kCorners[i]);
            if (it == value.end()) continue;
            if (it->is_string()) corners[i] = Color::Parse(it->get<std::string>());
            // Also catches a corner that is not a string, since it leaves the slot empty just as
            // an unreadable colour does.
            if (!corners[i]) {
                Log::Error("{}: gradient preset '{}': bad colour for {}", source, name, kCorners[i]);
                bad = true;
            }
        }
        // First in kCorners order, not in the JSON's: with only topRight red and bottomLeft blue
        // given, topLeft and bottomRight become red.
        std::optional<Color> first;
        for (const auto& c : corners) {
            if (c && !first) first = c;
        }
        if (bad || !first) {
            if (!bad) Log::Error("{}: gradient preset '{}' has no colours", source, name);
            continue;
        }
        for (auto& c : corners) {
            if (!c) c = first;
        }
        Register(name, {*corners[0], *corners[1], *corners[2], *corners[3]});
        ++loaded;
    }
    return loaded;
}

}  // namespace eng
