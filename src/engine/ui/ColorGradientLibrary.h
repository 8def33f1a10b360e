#pragma once
// Named colour-gradient presets ("Gold", "Rainbow", ...) that labels take by name. Content registers
// them when the interface loads.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/ColorGradient.h"

namespace eng {

class ColorGradientLibrary {
public:
    void Register(std::string name, const ColorGradient& gradient);
    std::optional<ColorGradient> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }
    size_t size() const { return presets_.size(); }
    void Clear() { presets_.clear(); }

    // {"Gold": {"topLeft": "#FFE680", "topRight": ..., "bottomLeft": ..., "bottomRight": ...}, ...}.
    // A corner left out takes the preset's first given corner; a bad entry is logged and skipped.
    // Returns how many presets were registered.
    int LoadJson(const nlohmann::json& presets, std::string_view source);

private:
    std::map<std::string, ColorGradient, std::less<>> presets_;
};

}  // namespace eng
